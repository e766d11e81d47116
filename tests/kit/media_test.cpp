/*
 * Tests the camera, the voice recorder, the player and raw sound playback with real media
 * pipelines and files. Most tests record their own material and then play, probe or stream it, so
 * a fault in recording also shows in the playback tests. Much of the work ends on its own time,
 * which is why results are awaited or polled and leftover files are checked with a wait.
 * Environment variables replace the microphone or speaker and have to be set before the object
 * that uses them starts.
 */
#include "core/media/camera.h"
#include "core/media/media_player.h"
#include "core/media/pcm_audio.h"
#include "core/media/voice_recorder.h"
#include "core/platform/app_paths.h"
#include "support/test.h"

#include <QDir>
#include <QTcpServer>
#include <QTcpSocket>

#include <thread>

namespace ondrel {
namespace {

using test::await;

QStringList temporaryFiles()
{
    return QDir(AppPaths::temporary()).entryList(QDir::Files);
}

void awaitFrames(Camera& camera, int count)
{
    // The listener lives only as long as this call, because the callback writes to the local
    // count.
    const QObject listening;
    camera.frames.listen(&listening, [&] { --count; });
    WAIT_FOR(count <= 0);
}

void openFirst(Camera& camera)
{
    await(camera.open(await(MediaDevices::cameras()).value(0)));
}

QString recordVideo()
{
    Camera camera;
    openFirst(camera);
    await(camera.startVideoRecording());
    // Eighteen frames make the take long enough for the tests that expect at least 700 ms and seek
    // to 500 ms.
    awaitFrames(camera, 18);
    return await(camera.stopVideoRecording());
}

/// Answers every request with the whole file.
void serve(QTcpServer& server, const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QFile::ReadOnly) && server.listen(QHostAddress::LocalHost));
    // The lambda keeps its own copy of the bytes, since the file closes when this function
    // returns.
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server, body = file.readAll()] {
        QTcpSocket* socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, body] {
            // Offers no ranges, so the player has to manage with a single pass from start to end.
            socket->write("HTTP/1.1 200 OK\r\nAccept-Ranges: none\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    });
}

TEST(Media, AVoiceNoteIsMeteredRecordedAndPlayedToItsEnd)
{
    // The spaces, quotes and Chinese characters must reach the file system unchanged; the returned
    // path and the single file below check that.
    const QString path = AppPaths::temporary() + "/语音 ! \"1\".m4a";
    VoiceRecorder recorder;
    await(recorder.start(path));
    WAIT_FOR(recorder.level().get() > VoiceRecorder::silence);
    EXPECT_NEAR(recorder.level().get(), -6, 1);
    EXPECT_EQ(await(recorder.stop()), path);
    // A second stop has no take to end and gives an empty path, not the previous one again.
    EXPECT_EQ(await(recorder.stop()), "");
    EXPECT_EQ(temporaryFiles().size(), 1);

    MediaPlayer player(MediaPlayer::Output::Sound);
    int ends = 0;
    player.ended.listen(&player, [&] { ++ends; });
    await(player.open(path));
    EXPECT_GE(player.playback()->duration, 50ms);
    for (const int round : {1, 2}) {
        player.play();
        // After the first round the position rests at the end, so play() must go back to the start
        // by itself.
        EXPECT_EQ(player.playback()->position, 0ms);
        WAIT_FOR(ends == round);
        EXPECT_FALSE(player.playback()->isPlaying);
        EXPECT_EQ(player.playback()->position, player.playback()->duration);
    }
    EXPECT_THROW(await(probeVideo(path)), Error);
}

TEST(Media, AnAbandonedOrBrokenTakeLeavesNoFile)
{
    {
        VoiceRecorder recorder;
        await(recorder.start(AppPaths::newTemporaryFile("m4a")));
        Camera camera;
        openFirst(camera);
        await(camera.startVideoRecording());
        // Makes sure that both takes have really begun their files; otherwise finding none later
        // would prove nothing.
        EXPECT_GE(temporaryFiles().size(), 2);
    }
    WAIT_FOR(temporaryFiles().isEmpty());

    VoiceRecorder recorder;
    // The first names an element that does not exist, the second a real one with nothing to read;
    // either way the start must fail and leave the recorder idle.
    for (const char* microphone : {"nosuchelement", "filesrc location=/no/such/device"}) {
        qputenv("ONDREL_MICROPHONE", microphone);
        EXPECT_THROW(await(recorder.start(AppPaths::newTemporaryFile("m4a"))), Error) << microphone;
        EXPECT_FALSE(recorder.isRecording());
    }
    WAIT_FOR(temporaryFiles().isEmpty());
}

TEST(Media, AVideoTakeIsProbedSoughtAndLooped)
{
    const QString path = recordVideo();
    const VideoInfo info = await(probeVideo(path));
    EXPECT_EQ(info.size, QSize(320, 240));
    EXPECT_GE(info.duration, 700ms);
    EXPECT_GT(qGray(info.firstFrame.pixel(10, 10)), 150);

    // Every pipeline holds a few descriptors, so one that is never freed shows here.
    const auto descriptors = [] { return QDir("/proc/self/fd").count(); };
    // Counted after one probe has already run, so descriptors that are opened once and kept do not
    // look like a leak.
    const auto before = descriptors();
    for (int i = 0; i < 8; ++i)
        await(probeVideo(path));
    WAIT_FOR(descriptors() <= before);

    MediaPlayer sound(MediaPlayer::Output::Sound);
    await(sound.open(path));
    EXPECT_GE(sound.playback()->duration, 700ms);

    MediaPlayer player;
    int frames = 0;
    player.setLooping(true);
    player.ended.listen(&player, [] { ADD_FAILURE() << "a loop has no end"; });
    await(player.open(path));
    player.frames.listen(&player, [&] { ++frames; });
    player.seek(500ms);
    WAIT_FOR(frames > 0);
    // Seeking works without playing: a frame arrives and the position is exactly the one asked
    // for.
    EXPECT_EQ(player.playback()->position, 500ms);
    bool wrapped = false;
    // Playback starts at 500 ms, so a position below 400 ms can only come from jumping back to the
    // beginning.
    player.playback().listen(&player, [&](const Playback& now) { wrapped |= now.position < 400ms; });
    player.play();
    WAIT_FOR(wrapped);
    EXPECT_TRUE(player.playback()->isPlaying);
}

TEST(Media, AVideoIsStreamedAndShownUpright)
{
    QTcpServer server;
    const QString path = recordVideo();
    {
        // Turn the track by a quarter, as a phone held upright does.
        QFile file(path);
        ASSERT_TRUE(file.open(QFile::ReadWrite));
        const QByteArray bytes = file.readAll();
        // Each search starts one byte past the last match, and the -1 for no match ends the loop.
        // The bytes are overwritten in place, so the file keeps its length and everything else its
        // offset. The block around this closes the file before it is served.
        for (qsizetype at = 0; (at = bytes.indexOf("tkhd", at + 1)) > 0;) {
            file.seek(at + 44);
            file.write(QByteArray::fromHex("00000000 00010000 00000000 ffff0000 00000000"));
        }
    }
    serve(server, path);

    MediaPlayer player;
    bool ended = false;
    player.ended.listen(&player, [&] { ended = true; });
    await(player.open(QString("http://127.0.0.1:%1/a.mp4").arg(server.serverPort())));
    EXPECT_EQ(player.frame().size(), QSize(240, 320));
    player.play();
    WAIT_FOR(ended);
}

TEST(Media, WhatCannotBePlayedFailsAndAnOvertakenOpenIsCancelled)
{
    QFile junk(AppPaths::newTemporaryFile("mp4"));
    // Flushed because the file stays open here while the player reads it by name.
    ASSERT_TRUE(junk.open(QFile::WriteOnly) && junk.write(QByteArray(4096, '\1')) && junk.flush());
    MediaPlayer player;
    for (const QString& source : {junk.fileName(), QString("/no/such.mp4"), QString("v4l2:///dev/video0"), QString()}) {
        const Task<> overtaken = player.open(source);
        const Task<> opening = player.open(source);
        // The second open cancels the first at once, even for the same source; only the newest may
        // report how it ended.
        EXPECT_TRUE(overtaken.isCancelled());
        WAIT_FOR(!opening.isRunning());
        // Checked before result() is read, so that a cancelled task cannot pass for one that
        // failed.
        ASSERT_FALSE(opening.isCancelled());
        EXPECT_THROW(opening.result(), Error);
        player.play();
        // A failed open leaves nothing to play, so play() must not change the default state.
        EXPECT_EQ(player.playback().get(), Playback());
    }
}

TEST(Media, SoundFedWhileThePlaybackStartsIsPlayedAtOnce)
{
    // A speaker that keeps time and fails after a fifth of a second of sound: its failure tells that the sound played.
    qputenv("ONDREL_SPEAKER", "identity error-after=20 ! fakesink sync=true");
    constexpr int playbacks = 20;
    const QObject owner;
    int failed = 0;
    std::vector<Owned<PcmPlayback>> started;
    // Declared last and therefore destroyed first: each thread is asked to stop and joined before
    // the playback it feeds goes away. Moving this above the playbacks would let threads feed
    // objects that are gone.
    std::vector<std::jthread> feeders;
    for (int index = 0; index < playbacks; ++index) {
        started.push_back(makeOwned<PcmPlayback>(48000, 2));
        started.back()->failed.listen(&owner, [&failed](const QString&) { ++failed; });
        // The sound comes from the start, as a call's does, faster than it plays.
        feeders.emplace_back([feed = started.back()->feed()](const std::stop_token& stop) {
            // 48 samples per millisecond for 10 ms, in two channels of two bytes, make 1920 bytes.
            // One such block roughly each millisecond is up to ten times the speed of playing.
            const QByteArray tenMilliseconds(48 * 10 * 2 * 2, '\0');
            while (!stop.stop_requested()) {
                feed(tenMilliseconds);
                std::this_thread::sleep_for(1ms);
            }
        });
    }
    WAIT_FOR(failed == playbacks) << failed;
}

TEST(Media, ZoomShowsInThePhotographAndALostCameraIsReported)
{
    Camera camera;
    // No camera is open yet, so the photograph must fail instead of waiting for a frame.
    EXPECT_THROW(await(camera.takePicture()), Error);
    openFirst(camera);
    // The test card's bars are white at the left edge and green in the middle.
    EXPECT_GT(qRed(camera.frame().pixel(10, 10)), 150);
    // Far above the range, so the value is held at the maximum.
    camera.setZoom(100);
    EXPECT_EQ(camera.zoom(), Camera::maxZoom);
    WAIT_FOR(qRed(camera.frame().pixel(10, 10)) < 50);
    const QImage photo(await(camera.takePicture()));
    // Zooming crops and enlarges: the photograph keeps the full size of the camera's picture.
    ASSERT_EQ(photo.size(), QSize(320, 240));
    EXPECT_LT(qRed(photo.pixel(10, 10)), 50);

    QString failure;
    camera.failed.listen(&camera, [&](const QString& reason) { failure = reason; });
    // Opens normally and breaks later, so the loss comes through the failed signal and the last
    // frame is cleared. The camera opened below never starts, so there the open itself must throw.
    await(camera.open({.source = "videotestsrc is-live=true ! identity error-after=45"}));
    WAIT_FOR(!failure.isEmpty());
    EXPECT_TRUE(camera.frame().isNull());
    EXPECT_THROW(await(camera.open({.source = "v4l2src device=/no/such/camera ! decodebin"})), Error);
}

} // namespace
} // namespace ondrel
