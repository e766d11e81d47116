/*
 * Runs the LiveKit client singleton against its real library: loading it, joining rooms, carrying
 * pictures, and releasing what was taken. Rooms, sources and tracks are created under a QObject
 * owner, and destroying that owner is what lets them go, with openHandles() as the measure. The
 * tests that need a room start the devserver's media server and compare its participant list with
 * the events the client reports. The client is shared by the whole process, so the loading test
 * needs it untouched, and the last test shuts it down.
 */
#include "core/common/owned.h"
#include "core/common/process_wide.h"
#include "core/media/livekit_client.h"
#include "devserver/media_server.h"
#include "meetings/published_camera.h"
#include "support/devserver.h"
#include "support/test.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QPointer>
#include <QTcpServer>
#include <QThread>
#include <QTimer>

namespace ondrel::test {
namespace {

using namespace livekit;

TEST(LiveKitClient, IsLoadedOnlyOnFirstUse)
{
    // Holds only while nothing in this process has called Client::instance(), so the test cannot
    // run after another that uses the client.
    EXPECT_FALSE(isMapped("liblivekit_ffi.so"));
    EXPECT_FALSE(isMapped("libprotobuf"));
    EXPECT_FALSE(isMapped("libondrel_livekit.so"));
    Client::instance();
    EXPECT_TRUE(isMapped("liblivekit_ffi.so"));
    EXPECT_TRUE(isMapped("libondrel_livekit.so"));
}

TEST(LiveKitClient, ConnectToAClosedPortFailsWithTheLibrarysText)
{
    // Listening without a port number lets the system pick a free one. Closing the server again
    // leaves a port on which nobody answers.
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
        // The error has to say something, yet must not repeat the access token, which here is the
        // literal word "token".
        EXPECT_FALSE(error.message().trimmed().isEmpty());
        EXPECT_FALSE(error.message().contains("token")) << error.message().toStdString();
    }
    // The owner is still alive, so the failed join itself must have cleaned up: no room left as a
    // child and no library handle open.
    EXPECT_TRUE(owner.children().isEmpty());
    EXPECT_EQ(Client::instance().openHandles(), 0);
}

TEST(LiveKitClient, AVideoTrackCarriesItsSourcesPicturesAtTheSizeAsked)
{
    // Red and blue both occur among the colour formats, so a mix-up of those two channels in a
    // conversion would show. Grayscale8 holds no hue and is tried with white.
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
        // The size asked is a box to fit into, not the exact result. 320x240 scaled by
        // min(160/320, 160/240) = 0.5 gives 160x120, whose centre is the pixel (80, 60) read
        // below.
        VideoFrames* preview = client.watchLocalVideo(&owner, track, {160, 160});
        QImage received;
        preview->frames.listen(&owner, [&](const QImage& frame) { received = frame; });
        const Camera camera(source, filled({320, 240}, each.colour, each.format));
        // The track may begin with a black picture of its own.
        const auto near = [&](const QColor& seen) {
            // Adds up the differences of the three channels and leaves room for the rounding of
            // colour conversion. Against pure red, (250, 5, 5) gives 15 and passes, while black
            // gives 255 and does not.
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
    // 480 samples at 48000 Hz are 10 ms of mono sound, 960 bytes at 16 bits each.
    const QByteArray silence(480 * sizeof(qint16), '\0');
    // The owner ends with each round, so the handles must go with it. Were a single one kept per
    // round, the limit of 10 would be passed long before round 200.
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

/// What the stand-in media server holds of each participant: its identity, then its tracks' sources.
QStringList presentAt(devserver::MediaServer& media, const QString& room)
{
    QStringList present;
    for (const Json& participant : media.participants(room)) {
        QStringList sources;
        for (const Json& track : participant["tracks"].items())
            sources.append(track["source"].text());
        // A participant without tracks gives "watcher:", one with a microphone "host:MICROPHONE";
        // several sources are parted by commas.
        present.append(QStringList{participant["identity"].text(), sources.join(',')}.join(':'));
    }
    return present;
}

// The library answers a join or a publish later; its owner may go meanwhile, as a meeting window closes.
TEST(LiveKitClient, WhatAnOwnerLeftWhileTheLibraryWorkedIsUndone)
{
    constexpr char room[] = "100200300";
    auto& media = startDevserver(Seed::Nothing).state<devserver::MediaServer>();
    media.createRoom(room);
    const auto token = [&](const QString& identity) { return media.token({.identity = identity, .room = room}); };
    Client& client = Client::instance();
    QObject owner;
    // The watcher is in the room before anyone else joins, so it sees both the arrival and the
    // departure of the others.
    Room* watcher = await(client.connect(&owner, media.url(), token("watcher"), {}));
    QStringList seen;
    watcher->events.listen(&owner, [&](const RoomEvent& event) {
        using Kind = RoomEvent::Kind;
        // Other kinds of event are left out, so that the exact comparison of the list further down
        // depends on these four alone.
        const std::map<Kind, QString> told{{Kind::ParticipantConnected, "joined"},
                                           {Kind::ParticipantDisconnected, "left"},
                                           {Kind::TrackPublished, "published"},
                                           {Kind::TrackUnpublished, "unpublished"}};
        if (const auto found = told.find(event.kind); found != told.end())
            seen.append(found->second + ":" + event.identity);
    });

    // Joined, but nobody took the room: it leaves, so the others do not keep a silent participant.
    auto gone = makeOwned<QObject>();
    const auto joining = client.connect(gone.get(), media.url(), token("ghost"), {});
    // The join is still under way and is never awaited. Its owner's end must not just drop the
    // answer, or the ghost would stay in the room.
    gone.reset();
    WAIT_FOR(seen.contains("left:ghost")) << seen.join(' ').toStdString();
    EXPECT_EQ(seen, QStringList({"joined:ghost", "left:ghost"}));
    EXPECT_EQ(presentAt(media, room), QStringList{"watcher:"});

    // Published, but the track went meanwhile: it is unpublished.
    Room* host = await(client.connect(&owner, media.url(), token("host"), {}));
    // The sound source and its track get an owner of their own, so they can go while the host's
    // room, which belongs to `owner`, stays joined.
    auto microphone = std::make_unique<QObject>();
    AudioSource* sound = client.createAudioSource(microphone.get(), 48000, 1);
    const auto publishing = host->publishTrack(client.createAudioTrack(microphone.get(), "microphone", sound),
                                               {.source = TrackSource::Microphone});
    // The track goes once the library has surely taken it, before its answer is heard.
    const QDeadlineTimer deadline(patience);
    // The sleep runs no events on this thread, unlike a wait that spins the event loop. If the
    // track never shows up, the deadline ends the loop and the checks below fail.
    while (!presentAt(media, room).contains("host:MICROPHONE") && !deadline.hasExpired())
        QThread::msleep(20);
    microphone.reset();
    WAIT_FOR(seen.contains("unpublished:host")) << seen.join(' ').toStdString();
    EXPECT_TRUE(seen.contains("published:host"));
    // Only the publication is undone: the host remains in the room, now without a track.
    WAIT_FOR(presentAt(media, room) == QStringList({"watcher:", "host:"}))
        << presentAt(media, room).join(' ').toStdString();

    qDeleteAll(owner.children());
    WAIT_FOR(client.openHandles() == 0) << client.openHandles();
    WAIT_FOR(media.participants(room).isEmpty());
}

TEST(LiveKitClient, DisposingAtExitLeavesTheRoomAndRefusesWhatComesLate)
{
    constexpr char room[] = "100200300";
    auto& media = startDevserver(Seed::Nothing).state<devserver::MediaServer>();
    media.createRoom(room);
    auto owner = std::make_unique<QObject>();
    // A QPointer turns null if its object is deleted, so the assertion after the shutdown shows
    // that the Room outlives the library and is merely disconnected.
    const QPointer<Room> joined = publishGreyCamera(owner.get(), media, room);

    // What is open when the process ends goes with the library, though its owners end only later.
    shutDownProcessWide();
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->connectionState(), ConnectionState::Disconnected);
    // A call on a room that outlived the shutdown must end in an Error, not wait for an answer
    // that cannot come.
    EXPECT_THROW(await(joined->publishData("late")), Error);
    WAIT_FOR(media.participants(room).isEmpty());
    // Their end neither fails nor starts the library again.
    owner.reset();
}

} // namespace
} // namespace ondrel::test
