#pragma once

// Private to core/media: what a peer connection receives.

#include "core/media/pipeline.h"
#include "core/media/webrtc.h"

#include <deque>

namespace ondrel::rtc {

/// The other side's sound and pictures: the sound goes to the speaker, the pictures to the stream's frames.
class RemoteStream : public MediaStream {
public:
    /// The bin that decodes the pictures, which holds a `gst::frameSink`.
    static constexpr auto videoName = "remote_video";

    static std::shared_ptr<RemoteStream> make();

    struct Received {
        /// "audio" or "video"; empty for what cannot be played.
        QString kind;
        /// Why the sound goes to no speaker, in the user's words; empty when it plays.
        QString speakerFailure;
    };

    /// On a streaming thread: decodes what a new source pad of webrtcbin carries.
    static Received receive(GstElement* webrtc, GstPad* pad);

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
