#pragma once

// Private to the module: what arrives of a track, off the UI thread.

#include "client.h"
#include "core/common/owned.h"
#include "core/media/pcm_audio.h"

namespace ondrel::livekit {

/// A stream of pictures of a track, local or remote, as RGB32.
ffi::Handle videoStreamOf(quint64 track);

class VideoSink;

class VideoFramesImpl : public VideoFrames {
public:
    VideoFramesImpl(ffi::Handle stream, QSize size, QObject* owner);
    ~VideoFramesImpl() override;
    void setSize(QSize size) override;
    QSize size() const { return m_size; }

    /// Told after each change of the size.
    std::function<void()> onResized;

private:
    friend class VideoSink;
    void deliver();

    ffi::Handle m_stream;
    std::shared_ptr<VideoSink> m_sink;
    QSize m_size;
};

class AudioSink;

class RemoteAudioImpl : public RemoteAudio {
public:
    static RemoteAudio* play(QObject* owner, quint64 track);
    ~RemoteAudioImpl() override;
    double level() const override;

private:
    RemoteAudioImpl(ffi::Handle stream, QObject* owner);

    ffi::Handle m_stream;
    Owned<PcmPlayback> m_playback;
    std::shared_ptr<AudioSink> m_sink;
};

} // namespace ondrel::livekit
