#pragma once

// Private to core/media: what a peer connection receives.

#include "core/media/pcm_audio.h"
#include "core/media/pipeline.h"
#include "core/media/webrtc.h"

#include <deque>

namespace ondrel::rtc {

/// The other side's sound and pictures: the sound goes to the speaker, the pictures to the stream's frames.
class RemoteStream : public MediaStream {
public:
    /// The bin that decodes the pictures, which holds a `gst::frameSink`.
    static constexpr auto videoName = "remote_video";
    /// Where the decoded sound leaves the connection's pipeline, and what it is.
    static constexpr auto soundName = "remote_sound";
    static constexpr int soundRate = 48000;
    static constexpr int soundChannels = 2;

    static std::shared_ptr<RemoteStream> make();

    /// On a streaming thread: decodes what a new source pad of webrtcbin carries. Gives its kind, "audio" or "video",
    /// or nothing for what cannot be played.
    static QString receive(GstElement* webrtc, GstPad* pad);

    /// Off the UI thread: the received sound goes to `feed` from now on.
    static void play(GstElement* pipeline, PcmPlayback::Feed feed);

    /// On the UI thread. True the first time a kind arrives.
    bool add(const QString& kind);
    void show(const QImage& frame) { showFrame(frame); }
    /// Takes the sound's energy from a level message.
    void hear(GstMessage* message);
    using MediaStream::scaler;

private:
    RemoteStream() = default;

    std::deque<double> m_energies;
};

} // namespace ondrel::rtc
