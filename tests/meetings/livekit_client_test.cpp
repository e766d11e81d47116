#include "core/common/process_wide.h"
#include "core/media/livekit_client.h"
#include "support/test.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTimer>

namespace ondrel::test {
namespace {

using namespace livekit;

bool mapped(const QString& library)
{
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library.toUtf8());
}

/// The library's own threads: its async runtime and WebRTC's.
int libraryThreads()
{
    int count = 0;
    for (const QString& task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name("/proc/self/task/" + task + "/comm");
        if (!name.open(QIODevice::ReadOnly))
            continue;
        const QByteArray comm = name.readAll().trimmed();
        count += comm.startsWith("tokio") || comm.startsWith("livekit") || comm.endsWith("_thread") ||
                 comm.startsWith("rtc") || comm.startsWith("WebRTC");
    }
    return count;
}

QImage filled(QSize size, QColor colour, QImage::Format format)
{
    QImage picture(size, format);
    picture.fill(colour);
    return picture;
}

/// Pushes the picture ten times a second until it is stopped, as a camera would.
class Camera : public QObject {
public:
    Camera(VideoSource* source, QImage picture)
    {
        auto* timer = new QTimer(this);
        QObject::connect(timer, &QTimer::timeout, this, [source, picture] { source->push(picture); });
        timer->start(100);
    }
};

TEST(LiveKitClient, IsLoadedOnlyOnFirstUse)
{
    EXPECT_FALSE(mapped("liblivekit_ffi.so"));
    EXPECT_FALSE(mapped("libprotobuf"));
    EXPECT_FALSE(mapped("libondrel_livekit.so"));
    Client::instance();
    EXPECT_TRUE(mapped("liblivekit_ffi.so"));
    EXPECT_TRUE(mapped("libondrel_livekit.so"));
}

TEST(LiveKitClient, ConnectToAClosedPortFailsWithTheLibrarysText)
{
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    QObject owner;
    RoomOptions options;
    options.connectTimeout = 5s;
    const auto joining = Client::instance().connect(&owner, QString("ws://127.0.0.1:%1").arg(port), "token", options);
    try {
        await(joining);
        FAIL() << "connected to nothing";
    } catch (const Error& error) {
        EXPECT_FALSE(error.message().trimmed().isEmpty());
        EXPECT_FALSE(error.message().contains("token")) << error.message().toStdString();
    }
    EXPECT_TRUE(owner.children().isEmpty());
    EXPECT_EQ(Client::instance().openHandles(), 0);
}

TEST(LiveKitClient, AVideoTrackCarriesItsSourcesPicturesAtTheSizeAsked)
{
    const struct {
        QImage::Format format;
        QColor colour;
    } cases[] = {
        {QImage::Format_RGB32, Qt::red},
        {QImage::Format_ARGB32_Premultiplied, Qt::blue},
        {QImage::Format_RGBA8888, Qt::green},
        {QImage::Format_RGB888, Qt::red},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(int(each.format));
        QObject owner;
        Client& client = Client::instance();
        VideoSource* source = client.createVideoSource(&owner, {320, 240}, false);
        LocalTrack* track = client.createVideoTrack(&owner, "camera", source);
        EXPECT_EQ(track->kind(), TrackKind::Video);
        VideoFrames* preview = client.watchLocalVideo(&owner, track, {160, 160});
        QImage received;
        preview->frames.listen(&owner, [&](const QImage& frame) { received = frame; });
        const Camera camera(source, filled({320, 240}, each.colour, each.format));
        WAIT_FOR(!received.isNull());
        EXPECT_EQ(received.size(), QSize(160, 120));
        const QColor centre = received.pixelColor(80, 60);
        EXPECT_NEAR(centre.red(), each.colour.red(), 24);
        EXPECT_NEAR(centre.green(), each.colour.green(), 24);
        EXPECT_NEAR(centre.blue(), each.colour.blue(), 24);
    }
}

TEST(LiveKitClient, DropsEveryHandleItReceives)
{
    Client& client = Client::instance();
    const QImage picture = filled({64, 48}, Qt::gray, QImage::Format_RGB32);
    const QByteArray silence(480 * sizeof(qint16), '\0');
    for (int round = 0; round < 200; ++round) {
        QObject owner;
        VideoSource* video = client.createVideoSource(&owner, {64, 48}, round % 2 == 1);
        LocalTrack* camera = client.createVideoTrack(&owner, "camera", video);
        client.watchLocalVideo(&owner, camera, {32, 24});
        video->push(picture);
        camera->setMuted(true);
        AudioSource* sound = client.createAudioSource(&owner, 48000, 1);
        client.createAudioTrack(&owner, "microphone", sound)->setMuted(false);
        sound->push(silence);
        EXPECT_EQ(client.openHandles(), 5);
    }
    EXPECT_EQ(client.openHandles(), 0);
}

TEST(LiveKitClient, DisposingAtExitLeavesNothingRunning)
{
    const int before = libraryThreads();
    {
        QObject owner;
        Client& client = Client::instance();
        VideoSource* source = client.createVideoSource(&owner, {64, 48}, false);
        client.createVideoTrack(&owner, "camera", source);
        source->push(filled({64, 48}, Qt::gray, QImage::Format_RGB32));
        const auto joining = client.connect(&owner, "ws://127.0.0.1:9", "token", {});
        EXPECT_THROW(await(joining), Error);
        EXPECT_GT(libraryThreads(), before);
    }
    shutDownProcessWide();
    WAIT_FOR(libraryThreads() == before);
}

} // namespace
} // namespace ondrel::test
