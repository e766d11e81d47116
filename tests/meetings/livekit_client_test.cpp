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

/// The processor time, in clock ticks, that the library's own threads have taken: its async runtime's and its audio's.
qint64 libraryTicks()
{
    qint64 ticks = 0;
    for (const QString& task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat("/proc/self/task/" + task + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const qsizetype nameEnd = line.lastIndexOf(')');
        const QByteArray name = line.mid(line.indexOf('(') + 1, nameEnd - line.indexOf('(') - 1);
        if (!name.startsWith("tokio") && !name.startsWith("livekit"))
            continue;
        // After the name: state, then 10 fields, then user and system time.
        const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');
        ticks += fields.value(11).toLongLong() + fields.value(12).toLongLong();
    }
    return ticks;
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
        {QImage::Format_RGB32, Qt::red},        {QImage::Format_ARGB32_Premultiplied, Qt::blue},
        {QImage::Format_RGBA8888, Qt::green},   {QImage::Format_RGB888, Qt::red},
        {QImage::Format_Grayscale8, Qt::white},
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
        // The track may begin with a black picture of its own.
        const auto near = [&](const QColor& seen) {
            return std::abs(seen.red() - each.colour.red()) + std::abs(seen.green() - each.colour.green()) +
                       std::abs(seen.blue() - each.colour.blue()) <
                   24;
        };
        WAIT_FOR(!received.isNull() && near(received.pixelColor(80, 60)));
        EXPECT_EQ(received.size(), QSize(160, 120));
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
        // A stream of the round before may still be on its way out; none piles up.
        EXPECT_LE(client.openHandles(), 10);
    }
    WAIT_FOR(client.openHandles() == 0);
}

TEST(LiveKitClient, DisposingAtExitLeavesNothingRunning)
{
    QObject owner;
    Client& client = Client::instance();
    VideoSource* source = client.createVideoSource(&owner, {64, 48}, false);
    LocalTrack* track = client.createVideoTrack(&owner, "camera", source);
    client.watchLocalVideo(&owner, track, {32, 24});
    const Camera camera(source, filled({64, 48}, Qt::gray, QImage::Format_RGB32));
    const auto joining = client.connect(&owner, "ws://127.0.0.1:9", "token", {});
    EXPECT_THROW(await(joining), Error);
    // What is open when the process ends goes with the library; the owner's end comes later and finds it gone.
    shutDownProcessWide();
    // The library keeps its threads, parked: nothing may run on them any more.
    const qint64 disposed = libraryTicks();
    (void)eventually([] { return false; }, 1s);
    EXPECT_LE(libraryTicks() - disposed, 2);
}

} // namespace
} // namespace ondrel::test
