#include "features/meeting/session/local_tracks.h"

#include "core/common/error.h"
#include "core/common/log.h"
#include "core/common/owned.h"
#include "core/media/media_devices.h"
#include "core/media/pcm_audio.h"
#include "core/media/video_capture.h"
#include "core/platform/system_audio.h"

#include <QPointer>

#include <mutex>

namespace ondrel {

using namespace livekit;

namespace {

constexpr int sampleRate = 48000;
constexpr QSize cameraSize{1280, 720};
constexpr int cameraFrameRate = 30;
constexpr QSize screenSize{1920, 1080};
constexpr int screenFrameRate = 15;

/// The system's 32-bit float samples as the library's 16-bit ones.
QByteArray toPcm16(const QByteArray& floats)
{
    const qsizetype count = floats.size() / qsizetype(sizeof(float));
    QByteArray pcm(count * qsizetype(sizeof(qint16)), Qt::Uninitialized);
    const auto* in = reinterpret_cast<const float*>(floats.constData());
    auto* out = reinterpret_cast<qint16*>(pcm.data());
    for (qsizetype n = 0; n < count; ++n)
        out[n] = qint16(std::lround(std::clamp(in[n], -1.0F, 1.0F) * 32767.0F));
    return pcm;
}

/// Closes a capture that feeds nothing any more, then ends it.
template <class Capture>
Task<> closeCapture(Owned<Capture> capture)
{
    // Held by the frame, not bound to it: the capture ends only once it has closed.
    if (!capture)
        co_return;
    co_await capture->close();
}

} // namespace

/// Hands the capture thread's pieces to a source until the source goes.
template <class Source>
struct LocalTracks::Outlet {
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

struct LocalTracks::Microphone {
    std::shared_ptr<Outlet<AudioSource>> outlet = std::make_shared<Outlet<AudioSource>>();
    /// The source's and the track's parent, and the owner of what listens to the capture.
    Owned<QObject> owner = makeOwned<QObject>();
    /// Ends before the owner: it feeds the source until it ends.
    Owned<PcmCapture> capture;
    LocalTrack* track = nullptr;
};

struct LocalTracks::Video {
    std::shared_ptr<Outlet<VideoSource>> outlet = std::make_shared<Outlet<VideoSource>>();
    /// The source's and the track's parent, and the owner of what listens to the capture.
    Owned<QObject> owner = makeOwned<QObject>();
    QString elements;
    QSize within;
    int frameRate = 0;
    /// Ends before the owner: it feeds the source until it ends.
    Owned<VideoCapture> capture;
    LocalTrack* track = nullptr;
    QString sid;
    /// Told when the capture stops by itself once it ran.
    std::function<void(const QString& reason)> onLost;
    /// The capture stopped by itself.
    std::optional<QString> lost;

    Task<> open()
    {
        capture = makeOwned<VideoCapture>(elements, within, frameRate,
                                          [outlet = outlet](const QImage& picture) { outlet->push(picture); });
        co_await capture->start();
        lost.reset();
        capture->failed.listen(owner.get(), [this](const QString& reason) {
            lost = reason;
            onLost(reason);
        });
    }

    /// The capture closes though the video ends meanwhile.
    Task<> close() { co_await closeCapture(std::move(capture)); }
};

LocalTracks::LocalTracks(Room& room) : m_room(room) {}

LocalTracks::~LocalTracks()
{
    SystemAudio::stop(this);
    for (const auto* video : {m_camera.get(), m_screen.get()})
        if (video)
            video->outlet->close();
    if (m_microphone)
        m_microphone->outlet->close();
}

void LocalTracks::tellLost(TrackSource source, const QString& reason)
{
    plainLog("[LiveKitService] 设备已停止: %1", reason);
    QMetaObject::invokeMethod(
        this,
        [this, source] {
            // The track stays published, muted, and records again at the next switch-on.
            if (source == TrackSource::Microphone && m_microphone && m_microphone->capture) {
                m_microphone->track->setMuted(true);
                closeCapture(std::move(m_microphone->capture));
            }
            lost.publish(source);
        },
        Qt::QueuedConnection);
}

Task<> LocalTracks::record(Microphone* microphone)
{
    microphone->capture = makeOwned<PcmCapture>(
        sampleRate, 1, [outlet = microphone->outlet](const QByteArray& samples) { outlet->push(samples); });
    co_await microphone->capture->start();
    // A microphone that is closing outlives the media it came from.
    microphone->capture->failed.listen(microphone->owner.get(), [self = QPointer(this)](const QString& reason) {
        if (self)
            self->tellLost(TrackSource::Microphone, reason);
    });
}

Task<> LocalTracks::setMicrophone(bool on)
{
    if (Microphone* microphone = m_microphone.get()) {
        if (on && !microphone->capture)
            co_await record(microphone);
        microphone->track->setMuted(!on);
        co_return;
    }
    if (!on)
        co_return;
    auto microphone = std::make_unique<Microphone>();
    Client& client = Client::instance();
    AudioSource* source = client.createAudioSource(microphone->owner.get(), sampleRate, 1);
    microphone->outlet->source = source;
    microphone->track = client.createAudioTrack(microphone->owner.get(), "microphone", source);
    co_await record(microphone.get());
    co_await m_room.publishTrack(microphone->track, {.source = TrackSource::Microphone, .dtx = true, .red = true});
    m_microphone = std::move(microphone);
}

Task<std::unique_ptr<LocalTracks::Video>> LocalTracks::openVideo(QString elements, QSize size, int frameRate,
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
    // A video that is closing outlives the media it came from.
    video->onLost = [self = QPointer(this),
                     source = isScreencast ? TrackSource::ScreenShare : TrackSource::Camera](const QString& reason) {
        if (self)
            self->tellLost(source, reason);
    };
    co_await video->open();
    co_return video;
}

Task<> LocalTracks::closeVideo(std::unique_ptr<Video> video)
{
    if (!video)
        co_return;
    video->outlet->close();
    co_await video->close();
}

Task<> LocalTracks::closeMicrophone(std::unique_ptr<Microphone> microphone)
{
    if (!microphone)
        co_return;
    microphone->outlet->close();
    co_await closeCapture(std::move(microphone->capture));
}

Task<> LocalTracks::setCamera(bool on)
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
    // Stopped while it was being published: off, as it would be had it stopped a moment later.
    if (const std::optional<QString> lost = m_camera->lost) {
        co_await setCamera(false);
        throw Error(*lost);
    }
}

LocalTrack* LocalTracks::cameraTrack() const
{
    return m_camera ? m_camera->track : nullptr;
}

Task<> LocalTracks::startScreenShare(DesktopSource source)
{
    auto screen = co_await openVideo(source.elements, screenSize, screenFrameRate, true);
    std::exception_ptr failure;
    try {
        screen->sid = co_await m_room.publishTrack(
            screen->track,
            {.source = TrackSource::ScreenShare, .maxBitrate = 2'500'000, .maxFramerate = screenFrameRate});
        m_screen = std::move(screen);
        co_await startSystemAudio();
        // Stopped while it was being published: nobody would be told later.
        if (!m_screen || m_screen->lost)
            throw Error(m_screen ? *m_screen->lost : QString("屏幕共享已停止"));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    // Half a share is none: what went out is taken back.
    co_await closeVideo(std::move(screen));
    co_await succeeds(stopScreenShare());
    std::rethrow_exception(failure);
}

Task<> LocalTracks::startSystemAudio()
{
    // The share goes on without the desktop's sound when the system gives none.
    try {
        if (!co_await SystemAudio::start(this))
            co_return;
    } catch (const std::exception& error) {
        plainLog("[LiveKitService] 系统音频不可用: %1", errorText(error));
        co_return;
    }
    m_systemSound = new QObject(this);
    Client& client = Client::instance();
    AudioSource* source = client.createAudioSource(m_systemSound, sampleRate, 2);
    LocalTrack* track = client.createAudioTrack(m_systemSound, "screen_audio", source);
    // The capture delivers 48000 Hz stereo floats, interleaved, as its metadata says.
    SystemAudio::events().listen(m_systemSound, [source](const QVariantMap& event) {
        if (event.value("type").toString() == u"audio")
            source->push(toPcm16(event.value("data").toByteArray()));
    });
    // A capture that breaks mid-share takes its silent track out; the picture goes on.
    SystemAudio::failures().listen(m_systemSound, [this](const QString& reason) {
        plainLog("[LiveKitService] 系统音频中断: %1", reason);
        // Not from inside the listener that it deletes.
        QMetaObject::invokeMethod(this, [this] { dropSystemAudio(); }, Qt::QueuedConnection);
    });
    m_systemSoundSid = co_await m_room.publishTrack(track, {.source = TrackSource::ScreenShareAudio});
}

Task<> LocalTracks::dropSystemAudio()
{
    stopSystemAudio();
    if (const QString sound = std::exchange(m_systemSoundSid, {}); !sound.isEmpty())
        co_await succeeds(m_room.unpublishTrack(sound));
}

void LocalTracks::stopSystemAudio()
{
    // Also lets go of a start still under way.
    SystemAudio::stop(this);
    if (m_systemSound)
        deleteNow(std::exchange(m_systemSound, nullptr));
}

Task<> LocalTracks::stopScreenShare()
{
    auto screen = std::move(m_screen);
    const QString sound = std::exchange(m_systemSoundSid, {});
    // The others see it end though an unpublish fails.
    if (screen)
        screen->track->setMuted(true);
    std::exception_ptr failure;
    const auto note = [&failure] {
        if (!failure)
            failure = std::current_exception();
    };
    try {
        if (!sound.isEmpty())
            co_await m_room.unpublishTrack(sound);
    } catch (...) {
        note();
    }
    stopSystemAudio();
    try {
        if (screen)
            co_await m_room.unpublishTrack(screen->sid);
    } catch (...) {
        note();
    }
    co_await closeVideo(std::move(screen));
    if (failure)
        std::rethrow_exception(failure);
}

Task<> LocalTracks::release()
{
    QList<Task<>> closing;
    closing.append(closeMicrophone(std::move(m_microphone)));
    closing.append(closeVideo(std::move(m_camera)));
    closing.append(closeVideo(std::move(m_screen)));
    stopSystemAudio();
    co_await whenAll(closing);
}

} // namespace ondrel
