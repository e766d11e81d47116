/*
 * Receives the pictures and sound of a track on the library's threads and passes them on. Each
 * stream's handle id is registered with the client together with a sink, whose `take` then gets
 * the stream's events. The sink is shared, so it may outlive the object that made it: the video
 * sink is detached first, while the audio sink refers only to the playback's feed. Pictures cross
 * to the UI thread through one queued call, and sound goes straight into the feed.
 */
#include "remote_media.h"

#include "core/media/frame_scaling.h"
#include "core/media/pcm_audio.h"

#include <cmath>

namespace ondrel::livekit {

namespace proto = ffi::proto;

namespace {

// Both the stream's request and the playback use these two values, so samples pass between them
// without conversion.
constexpr int playbackRate = 48000;
constexpr int playbackChannels = 2;

} // namespace

ffi::Handle videoStreamOf(quint64 track)
{
    proto::FfiRequest request;
    auto& stream = *request.mutable_new_video_stream();
    stream.set_track_handle(track);
    stream.set_type(proto::VIDEO_STREAM_NATIVE);
    // RGB32's bytes, so that a picture needs no conversion here.
    stream.set_format(proto::BGRA);
    stream.set_normalize_stride(true);
    return ffi::Handle(ffi::request(request).new_video_stream().stream().handle());
}

/// Turns each picture into one of the size asked on the library's thread, and keeps only the newest for the UI thread.
class VideoSink : public StreamSink {
public:
    explicit VideoSink(VideoFramesImpl* owner, QSize size) : m_owner(owner), m_size(size) {}

    void take(const proto::FfiEvent& event) override
    {
        const auto& told = event.video_stream_event();
        if (told.has_eos()) {
            const std::scoped_lock lock(m_guard);
            if (m_owner)
                QMetaObject::invokeMethod(m_owner, [owner = m_owner] { owner->ended.publish(); }, Qt::QueuedConnection);
            return;
        }
        const auto& buffer = told.frame_received().buffer();
        // Owns the library's buffer until this call ends; `raw` only borrows its pixels, so
        // neither may be used after that.
        const ffi::Handle held(buffer.handle());
        const auto& info = buffer.info();
        const QImage raw(reinterpret_cast<const uchar*>(quintptr(info.data_ptr())), int(info.width()),
                         int(info.height()), int(info.stride()), QImage::Format_RGB32);
        // Read through the locking getter before `m_guard` is taken below, because the mutex is
        // not recursive. Scaling then runs unlocked, and the UI thread does not wait for it.
        const QSize size = this->size();
        // The aspect ratio is kept: 1920x1080 asked as 320x320 gives 320x180. A 2000x1 picture
        // asked as 100x100 would come to 100x0, which `expandedTo` lifts to 100x1.
        QImage picture = scaledFrame(
            raw, size.isEmpty() ? raw.size() : raw.size().scaled(size, Qt::KeepAspectRatio).expandedTo({1, 1}));
        const std::scoped_lock lock(m_guard);
        if (!m_owner)
            return;
        m_newest = std::move(picture);
        // At most one delivery is queued at a time. If three pictures come before the UI thread
        // runs, the first posts the call, the others only replace `m_newest`, and the third is
        // shown.
        if (!std::exchange(m_posted, true))
            QMetaObject::invokeMethod(m_owner, [owner = m_owner] { owner->deliver(); }, Qt::QueuedConnection);
    }

    QImage takeNewest()
    {
        const std::scoped_lock lock(m_guard);
        // Cleared under the same lock that takes the picture, so the next one posts a new
        // delivery.
        m_posted = false;
        return std::exchange(m_newest, {});
    }

    void detach()
    {
        // Waits for a `take` that is just posting to the owner; after this none can reach it.
        const std::scoped_lock lock(m_guard);
        m_owner = nullptr;
    }

    QSize size()
    {
        const std::scoped_lock lock(m_guard);
        return m_size;
    }

    void setSize(QSize size)
    {
        const std::scoped_lock lock(m_guard);
        m_size = size;
    }

private:
    std::mutex m_guard;
    VideoFramesImpl* m_owner;
    QSize m_size;
    QImage m_newest;
    bool m_posted = false;
};

VideoFrames* watchStream(QObject* owner, ffi::Handle stream, QSize size)
{
    return new VideoFramesImpl(std::move(stream), size, owner);
}

VideoFramesImpl::VideoFramesImpl(ffi::Handle stream, QSize size, QObject* owner)
    : m_stream(std::move(stream)), m_sink(std::make_shared<VideoSink>(this, size)), m_size(size)
{
    setParent(owner);
    ClientImpl::get().addSink(m_stream.id(), m_sink);
}

VideoFramesImpl::~VideoFramesImpl()
{
    // Comes first, because a `take` already running on a library thread could otherwise still post
    // to an object that is being destroyed.
    m_sink->detach();
    if (ClientImpl* client = ClientImpl::live())
        client->removeSink(m_stream.id());
}

void VideoFramesImpl::setSize(QSize size)
{
    m_sink->setSize(size);
    // `onResized` is called only on a real change, after `m_size` holds the new value that its
    // listener reads.
    if (std::exchange(m_size, size) != size && onResized)
        onResized();
}

void VideoFramesImpl::deliver()
{
    if (const QImage newest = m_sink->takeNewest(); !newest.isNull())
        frames.publish(newest);
}

/// Copies each piece of sound on the library's thread and hands it to the playback.
class AudioSink : public StreamSink {
public:
    explicit AudioSink(PcmPlayback::Feed feed) : m_feed(std::move(feed)) {}

    void take(const proto::FfiEvent& event) override
    {
        const auto& told = event.audio_stream_event();
        if (!told.has_frame_received())
            return;
        const auto& frame = told.frame_received().frame();
        const ffi::Handle held(frame.handle());
        const auto& info = frame.info();
        const auto count = qsizetype(info.samples_per_channel()) * qsizetype(info.num_channels());
        const auto* samples = reinterpret_cast<const qint16*>(quintptr(info.data_ptr()));
        // A count of zero would also make the level below a division by zero.
        if (!samples || count == 0)
            return;
        double sum = 0;
        for (qsizetype index = 0; index < count; ++index)
            sum += double(samples[index]) * samples[index];
        // The root mean square as a part of full scale: samples that are all 16384 or -16384 give
        // 16384 / 32768 = 0.5, and silence gives 0.
        m_level = std::sqrt(sum / double(count)) / 32768.0;
        m_feed(QByteArray(reinterpret_cast<const char*>(samples), count * qsizetype(sizeof(qint16))));
    }

    double level() const { return m_level; }

private:
    PcmPlayback::Feed m_feed;
    // Written on the library's thread and read by `level` from another, hence atomic.
    std::atomic<double> m_level = 0;
};

RemoteAudio* RemoteAudioImpl::play(QObject* owner, quint64 track)
{
    proto::FfiRequest request;
    auto& stream = *request.mutable_new_audio_stream();
    stream.set_track_handle(track);
    stream.set_type(proto::AUDIO_STREAM_NATIVE);
    stream.set_sample_rate(playbackRate);
    stream.set_num_channels(playbackChannels);
    return new RemoteAudioImpl(ffi::Handle(ffi::request(request).new_audio_stream().stream().handle()), owner);
}

// The sink takes its feed from the playback, so `m_playback` must stay declared before `m_sink`.
RemoteAudioImpl::RemoteAudioImpl(ffi::Handle stream, QObject* owner)
    : m_stream(std::move(stream)),
      m_playback(makeOwned<PcmPlayback>(playbackRate, playbackChannels)),
      m_sink(std::make_shared<AudioSink>(m_playback->feed()))
{
    setParent(owner);
    m_playback->failed.listen(this, [this](const QString& reason) { speakerFailed.publish(reason); });
    ClientImpl::get().addSink(m_stream.id(), m_sink);
}

RemoteAudioImpl::~RemoteAudioImpl()
{
    if (ClientImpl* client = ClientImpl::live())
        client->removeSink(m_stream.id());
}

double RemoteAudioImpl::level() const
{
    return m_sink->level();
}

} // namespace ondrel::livekit
