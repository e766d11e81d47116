#pragma once

// Private to core/media: the capture of a `LocalMediaStream` as the peer connections take it.

#include "core/common/owned.h"
#include "core/media/media_devices.h"
#include "core/media/pipeline.h"
#include "core/media/webrtc.h"

#include <map>
#include <mutex>

namespace ondrel {

namespace rtc {

/// The raw sound and pictures of one capture. Its streaming threads hand each piece to every connection that sends
/// it, through that connection's own appsrc elements, so that each encodes for itself and one slow peer holds up no
/// other. Every function may be called from any thread but the UI thread.
class Feed {
public:
    static constexpr auto soundCaps = "audio/x-raw,format=S16LE,rate=48000,channels=2,layout=interleaved";

    explicit Feed(int frameRate) : m_frameRate(frameRate) {}

    /// `connection` only tells the outlets apart; either element may be null.
    void attach(const void* connection, gst::Ref<GstElement> sound, gst::Ref<GstElement> pictures);
    void detach(const void* connection);
    void detachAll();

    /// Borrow `buffer`; a picture is in I420, of `size`.
    void pushSound(GstBuffer* buffer);
    void pushPicture(GstBuffer* buffer, QSize size);

private:
    struct Outlet {
        gst::Ref<GstElement> sound;
        gst::Ref<GstElement> pictures;
        QSize size;
    };

    const int m_frameRate;
    std::mutex m_mutex;
    std::map<const void*, Outlet> m_outlets;
};

} // namespace rtc

/// The UI thread's half of a capture: its two pipelines, one for the microphone and one for the camera.
class LocalMediaStream::Capture {
public:
    std::shared_ptr<rtc::Feed> feed;
    Owned<Pipeline> sound;
    Owned<Pipeline> pictures;
    QList<CameraDescription> cameras;
    qsizetype camera = 0;
    QSize leastSize;
    int frameRate = 0;
    bool audioEnabled = true;
    /// Read by the camera's streaming thread, which sends black pictures while it is false.
    std::shared_ptr<std::atomic_bool> videoEnabled = std::make_shared<std::atomic_bool>(true);
    bool stopped = false;
};

} // namespace ondrel
