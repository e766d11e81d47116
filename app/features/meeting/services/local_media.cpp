/*
 * Captures the own microphone, camera and screen and publishes them as tracks of the room given to
 * LocalMedia. Each device's capture callback pushes into an Outlet, which forwards to the track's
 * source until it is closed. A device becomes a member only after its capture has started and its
 * track is published, so a failure on the way leaves the member empty. Turning the microphone or
 * camera off mutes the published track and keeps it for the next time, while ending a screen share
 * unpublishes its track.
 */
#include "features/meeting/services/local_media.h"

#include "core/common/error.h"
#include "core/media/media_devices.h"
#include "core/media/pcm_audio.h"
#include "core/media/video_capture.h"

#include <mutex>

namespace ondrel {

using namespace livekit;

namespace {

constexpr int sampleRate = 48000;
constexpr QSize cameraSize{1280, 720};
// Used both for the capture and as the published track's maxFramerate, so the two stay equal.
constexpr int cameraFrameRate = 30;
constexpr QSize screenSize{1920, 1080};
constexpr int screenFrameRate = 15;

} // namespace

/// Hands the capture thread's pieces to a source until the source goes.
template <class Source>
struct LocalMedia::Outlet {
    // Held during a whole push, so close() waits for a piece under way and no piece reaches the
    // source after it returns.
    std::mutex guard;
    Source* source = nullptr;

    template <class Piece>
    void push(const Piece& piece)
    {
        const std::scoped_lock lock(guard);
        if (source)
            source->push(piece);
    }

    void close()
    {
        const std::scoped_lock lock(guard);
        source = nullptr;
    }
};

// The capture is declared after the owner and so destroyed before it: the pieces stop before the
// source and track made for that owner go.
struct LocalMedia::Microphone {
    std::shared_ptr<Outlet<AudioSource>> outlet = std::make_shared<Outlet<AudioSource>>();
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    std::unique_ptr<PcmCapture> capture;
    LocalTrack* track = nullptr;
};

struct LocalMedia::Video {
    std::shared_ptr<Outlet<VideoSource>> outlet = std::make_shared<Outlet<VideoSource>>();
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    QString elements;
    QSize within;
    int frameRate = 0;
    std::unique_ptr<VideoCapture> capture;
    LocalTrack* track = nullptr;
    QString sid;

    Task<> open()
    {
        // The callback holds its own share of the outlet, not this Video, so a late piece still
        // finds a valid lock even when the Video is gone.
        capture = std::make_unique<VideoCapture>(elements, within, frameRate,
                                                 [outlet = outlet](const QImage& picture) { outlet->push(picture); });
        co_await capture->start();
    }

    Task<> close()
    {
        // The member is emptied before the wait, so an empty capture already means "camera off" to
        // setCamera() while the device is still closing.
        if (auto closing = std::move(capture))
            co_await closing->close();
    }
};

LocalMedia::LocalMedia(Room& room) : m_room(room) {}

LocalMedia::~LocalMedia()
{
    // A destructor cannot wait for the captures to close, so it only cuts the outlets; pieces
    // arriving later are dropped.
    for (const auto* video : {m_camera.get(), m_screen.get()})
        if (video)
            video->outlet->close();
    if (m_microphone)
        m_microphone->outlet->close();
}

// The first switch on builds and publishes the track; from then on only its mute flag changes and
// the capture keeps running. Switching off before that does nothing.
Task<> LocalMedia::setMicrophone(bool on)
{
    if (m_microphone) {
        m_microphone->track->setMuted(!on);
        co_return;
    }
    if (!on)
        co_return;
    auto microphone = std::make_unique<Microphone>();
    Client& client = Client::instance();
    AudioSource* source = client.createAudioSource(microphone->owner.get(), sampleRate, 1);
    microphone->outlet->source = source;
    microphone->track = client.createAudioTrack(microphone->owner.get(), "microphone", source);
    microphone->capture = std::make_unique<PcmCapture>(
        sampleRate, 1, [outlet = microphone->outlet](const QByteArray& samples) { outlet->push(samples); });
    // Capture starts before publishing, so a microphone that cannot be opened throws here and no
    // track is announced.
    co_await microphone->capture->start();
    co_await m_room.publishTrack(microphone->track, {.source = TrackSource::Microphone, .dtx = true, .red = true});
    m_microphone = std::move(microphone);
}

Task<std::unique_ptr<LocalMedia::Video>> LocalMedia::openVideo(QString elements, QSize size, int frameRate,
                                                               bool isScreencast)
{
    auto video = std::make_unique<Video>();
    video->elements = elements;
    video->within = size;
    video->frameRate = frameRate;
    Client& client = Client::instance();
    video->outlet->source = client.createVideoSource(video->owner.get(), size, isScreencast);
    video->track =
        client.createVideoTrack(video->owner.get(), isScreencast ? "screen" : "camera", video->outlet->source);
    co_await video->open();
    co_return video;
}

Task<> LocalMedia::closeVideo(std::unique_ptr<Video> video)
{
    if (!video)
        co_return;
    // Cut first, so nothing more is sent while the device takes its time to close.
    video->outlet->close();
    co_await video->close();
}

Task<> LocalMedia::closeMicrophone(std::unique_ptr<Microphone> microphone)
{
    if (!microphone)
        co_return;
    microphone->outlet->close();
    co_await microphone->capture->close();
}

// Unlike the microphone, the camera's capture is closed when off, and the published track stays
// muted. Switching on again opens a new capture for the same track, without publishing twice.
Task<> LocalMedia::setCamera(bool on)
{
    if (!on) {
        if (m_camera && m_camera->capture) {
            m_camera->track->setMuted(true);
            co_await m_camera->close();
        }
        co_return;
    }
    if (m_camera) {
        if (!m_camera->capture)
            co_await m_camera->open();
        // Unmuted only once the capture runs; when opening throws, the track stays muted.
        m_camera->track->setMuted(false);
        co_return;
    }
    const QList<CameraDescription> cameras = co_await MediaDevices::cameras();
    if (cameras.isEmpty())
        throw Error("未找到摄像头");
    auto camera = co_await openVideo(cameras.first().source, cameraSize, cameraFrameRate, false);
    camera->sid = co_await m_room.publishTrack(
        camera->track, {.source = TrackSource::Camera, .maxBitrate = 2'500'000, .maxFramerate = cameraFrameRate});
    m_camera = std::move(camera);
}

Task<> LocalMedia::startScreenShare(DesktopSource source)
{
    auto screen = co_await openVideo(source.elements, screenSize, screenFrameRate, true);
    screen->sid = co_await m_room.publishTrack(
        screen->track, {.source = TrackSource::ScreenShare, .maxBitrate = 2'500'000, .maxFramerate = screenFrameRate});
    m_screen = std::move(screen);
}

Task<> LocalMedia::stopScreenShare()
{
    // Taken out of the member before the first wait, so a second call meanwhile finds nothing to
    // stop.
    auto screen = std::move(m_screen);
    if (!screen)
        co_return;
    co_await m_room.unpublishTrack(screen->sid);
    co_await closeVideo(std::move(screen));
}

Task<> LocalMedia::release()
{
    // The moves empty all three members before the wait, and each closing coroutine owns its
    // device until it is done. Tracks are not unpublished here.
    QList<Task<>> closing;
    closing.append(closeMicrophone(std::move(m_microphone)));
    closing.append(closeVideo(std::move(m_camera)));
    closing.append(closeVideo(std::move(m_screen)));
    co_await whenAll(closing);
}

} // namespace ondrel
