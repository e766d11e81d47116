#pragma once

#include "core/common/owned.h"
#include "core/common/state.h"
#include "core/common/task.h"

#include <functional>

namespace ondrel {

class Pipeline;
template <class Piece>
class CaptureOutlet;

/// Raw sound in signed 16-bit interleaved samples, to and from GStreamer: what a meeting's client library sends and
/// receives.

/// Plays to the speaker (MediaDevices::speaker) what is fed to it while it lives.
class PcmPlayback : public QObject {
public:
    using Feed = std::function<void(const QByteArray& samples)>;

    PcmPlayback(int sampleRate, int channels);
    ~PcmPlayback() override;

    /// Takes samples on any thread; it stays usable after the playback has gone, and then drops them.
    Feed feed() const;

    /// The speaker did not start or stopped, in the user's words; GStreamer's go to the log.
    Stream<QString> failed;

private:
    struct Outlet;

    std::shared_ptr<Outlet> m_outlet;
    Owned<Pipeline> m_pipeline;
};

/// Records the microphone (MediaDevices::microphone) and hands its samples, about 10 ms at a time, to `feed` on the
/// streaming thread.
class PcmCapture : public QObject {
public:
    PcmCapture(int sampleRate, int channels, PcmPlayback::Feed feed);
    ~PcmCapture() override;

    /// Done once the microphone delivers; fails with GStreamer's message.
    Task<> start();
    /// Releases the device. No samples reach the feed once this has begun, nor once the capture has ended.
    Task<> close();

    /// The microphone failed (GStreamer's message) or stopped of itself (unplugged).
    Stream<QString> failed;

private:
    Owned<Pipeline> m_pipeline;
    std::shared_ptr<CaptureOutlet<QByteArray>> m_outlet;
};

} // namespace ondrel
