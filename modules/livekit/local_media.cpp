#include "local_media.h"

#include <QElapsedTimer>

#include <set>

namespace ondrel::livekit {

namespace {

namespace proto = ffi::proto;

/// The samples of each `push` stay until the library says it has taken them. Its answer may come before the
/// request's own response, so an early answer is remembered.
struct HeldSamples {
    std::mutex guard;
    std::map<quint64, QByteArray> held;
    std::set<quint64> early;

    void hold(quint64 id, const QByteArray& samples)
    {
        const std::scoped_lock lock(guard);
        if (!early.erase(id))
            held.emplace(id, samples);
    }

    void release(quint64 id)
    {
        QByteArray gone;
        const std::scoped_lock lock(guard);
        if (const auto found = held.find(id); found != held.end()) {
            gone = std::move(found->second);
            held.erase(found);
        } else {
            early.insert(id);
        }
    }
};

HeldSamples& heldSamples()
{
    static HeldSamples one;
    return one;
}

/// The library's name for each of Qt's byte orders; anything else is converted first.
std::optional<proto::VideoBufferType> bufferTypeOf(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: return proto::BGRA;
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied: return proto::RGBA;
    default: return std::nullopt;
    }
}

/// For the capture threads, where nothing may throw: a piece that the library refuses is dropped.
std::optional<proto::FfiResponse> sendFromAnyThread(const proto::FfiRequest& request)
{
    try {
        return ffi::request(request);
    } catch (const Error&) {
        return std::nullopt;
    }
}

qint64 nowMicroseconds()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.nsecsElapsed() / 1000;
}

} // namespace

VideoSourceImpl::VideoSourceImpl(QSize size, bool isScreencast, QObject* owner)
{
    setParent(owner);
    proto::FfiRequest request;
    auto& source = *request.mutable_new_video_source();
    source.set_type(proto::VIDEO_SOURCE_NATIVE);
    source.mutable_resolution()->set_width(quint32(size.width()));
    source.mutable_resolution()->set_height(quint32(size.height()));
    source.set_is_screencast(isScreencast);
    m_handle = ffi::Handle(ffi::request(request).new_video_source().source().handle());
}

void VideoSourceImpl::push(const QImage& picture)
{
    // A camera may deliver a last picture after the library has been disposed of at exit.
    if (picture.isNull() || !m_handle.isLive())
        return;
    auto type = bufferTypeOf(picture.format());
    const QImage frame = type ? picture : picture.convertToFormat(QImage::Format_RGBA8888);
    if (!type)
        type = proto::RGBA;
    proto::FfiRequest request;
    auto& capture = *request.mutable_capture_video_frame();
    capture.set_source_handle(m_handle.id());
    capture.set_timestamp_us(nowMicroseconds());
    capture.set_rotation(proto::VIDEO_ROTATION_0);
    auto& buffer = *capture.mutable_buffer();
    buffer.set_type(*type);
    buffer.set_width(quint32(frame.width()));
    buffer.set_height(quint32(frame.height()));
    buffer.set_data_ptr(quint64(reinterpret_cast<quintptr>(frame.constBits())));
    buffer.set_stride(quint32(frame.bytesPerLine()));
    // The library copies the picture before it answers.
    sendFromAnyThread(request);
}

AudioSourceImpl::AudioSourceImpl(int sampleRate, int channels, QObject* owner)
    : m_sampleRate(sampleRate), m_channels(channels)
{
    setParent(owner);
    proto::FfiRequest request;
    auto& source = *request.mutable_new_audio_source();
    source.set_type(proto::AUDIO_SOURCE_NATIVE);
    source.set_sample_rate(quint32(sampleRate));
    source.set_num_channels(quint32(channels));
    source.set_queue_size_ms(200);
    auto& processing = *source.mutable_options();
    processing.set_echo_cancellation(true);
    processing.set_noise_suppression(true);
    processing.set_auto_gain_control(true);
    m_handle = ffi::Handle(ffi::request(request).new_audio_source().source().handle());
}

AudioSourceImpl::~AudioSourceImpl()
{
    // The library's capture thread may still be copying queued sound out of the source as its last holder lets it
    // go, and the copy then reads freed memory: an empty queue leaves it nothing to copy.
    if (!m_handle.isLive())
        return;
    proto::FfiRequest request;
    request.mutable_clear_audio_buffer()->set_source_handle(m_handle.id());
    sendFromAnyThread(request);
}

void AudioSourceImpl::push(const QByteArray& samples)
{
    const auto perChannel = samples.size() / qsizetype(sizeof(qint16)) / m_channels;
    if (perChannel == 0 || !m_handle.isLive())
        return;
    proto::FfiRequest request;
    auto& capture = *request.mutable_capture_audio_frame();
    capture.set_source_handle(m_handle.id());
    auto& buffer = *capture.mutable_buffer();
    buffer.set_data_ptr(quint64(reinterpret_cast<quintptr>(samples.constData())));
    buffer.set_num_channels(quint32(m_channels));
    buffer.set_sample_rate(quint32(m_sampleRate));
    buffer.set_samples_per_channel(quint32(perChannel));
    if (const auto response = sendFromAnyThread(request))
        heldSamples().hold(response->capture_audio_frame().async_id(), samples);
}

void AudioSourceImpl::captured(quint64 asyncId)
{
    heldSamples().release(asyncId);
}

LocalTrackImpl::LocalTrackImpl(const QString& name, quint64 source, TrackKind kind, QObject* owner) : m_kind(kind)
{
    setParent(owner);
    proto::FfiRequest request;
    const proto::OwnedTrack* track = nullptr;
    proto::FfiResponse response;
    if (kind == TrackKind::Video) {
        request.mutable_create_video_track()->set_name(name.toStdString());
        request.mutable_create_video_track()->set_source_handle(source);
        response = ffi::request(request);
        track = &response.create_video_track().track();
    } else {
        request.mutable_create_audio_track()->set_name(name.toStdString());
        request.mutable_create_audio_track()->set_source_handle(source);
        response = ffi::request(request);
        track = &response.create_audio_track().track();
    }
    m_handle = ffi::Handle(track->handle());
    m_sid = text(track->info().sid());
}

void LocalTrackImpl::setMuted(bool muted)
{
    m_muted = muted;
    if (!m_handle.isLive())
        return;
    proto::FfiRequest request;
    request.mutable_local_track_mute()->set_track_handle(m_handle.id());
    request.mutable_local_track_mute()->set_mute(muted);
    ffi::request(request);
}

} // namespace ondrel::livekit
