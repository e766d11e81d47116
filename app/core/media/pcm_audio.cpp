/*
 * Moves raw 16-bit samples between callers and GStreamer, one pipeline for each direction.
 * Playback pushes what its feed receives into an appsrc; capture takes samples from an appsink and
 * passes them to a feed. Both share a small outlet object with the streaming side, so a callback
 * that outlives its owner finds the outlet shut instead of a deleted object.
 */
#include "core/media/pcm_audio.h"

#include "core/media/capture_outlet.h"
#include "core/media/media_devices.h"

#include <mutex>

namespace ondrel {

namespace {

QString capsOf(int sampleRate, int channels)
{
    return QString("audio/x-raw,format=S16LE,rate=%1,channels=%2,layout=interleaved").arg(sampleRate).arg(channels);
}

} // namespace

struct PcmPlayback::Outlet {
    // Guards the source, which is null until the pipeline has been started and again once the
    // playback is gone; samples fed then are dropped.
    std::mutex guard;
    gst::Ref<GstElement> source;
};

// At 48000 Hz in stereo, 192000 bytes are one second of sound (48000 × 2 channels × 2 bytes). When
// the queue is full, the oldest samples give way, so the delay stays bounded.
PcmPlayback::PcmPlayback(int sampleRate, int channels)
    : m_outlet(std::make_shared<Outlet>()),
      m_pipeline(makeOwned<Pipeline>(
          QString("appsrc name=pcm is-live=true format=time do-timestamp=true caps=\"%1\" max-bytes=192000 "
                  "leaky-type=downstream ! queue ! audioconvert ! audioresample ! %2")
              .arg(capsOf(sampleRate, channels), MediaDevices::speaker())))
{
    m_pipeline->failed.listen(this,
                              [this](const QString& reason) { failed.publish(MediaDevices::speakerFailure(reason)); });
    // Fed only once it plays: samples that reach the source while the pipeline starts may be stamped before its
    // clock counts from the start, hours ahead, and a speaker that keeps time then waits for them for good.
    m_pipeline->setState(GST_STATE_PLAYING);
    m_pipeline->post([outlet = m_outlet](GstElement* pipeline) {
        const std::scoped_lock lock(outlet->guard);
        outlet->source = gst::child(pipeline, "pcm");
    });
}

PcmPlayback::~PcmPlayback()
{
    // Waits for a push in progress on another thread; later ones find no source.
    const std::scoped_lock lock(m_outlet->guard);
    m_outlet->source.reset();
}

PcmPlayback::Feed PcmPlayback::feed() const
{
    return [outlet = m_outlet](const QByteArray& samples) {
        const std::scoped_lock lock(outlet->guard);
        if (!outlet->source || samples.isEmpty())
            return;
        // Calling data() on this non-const copy detaches it from the caller's array. The buffer
        // thus has bytes of its own, deleted when GStreamer releases it.
        auto* kept = new QByteArray(samples);
        const auto size = gsize(kept->size());
        gst_app_src_push_buffer(
            GST_APP_SRC(outlet->source.get()),
            gst_buffer_new_wrapped_full(GST_MEMORY_FLAG_READONLY, kept->data(), size, 0, size, kept,
                                        [](gpointer bytes) { delete static_cast<QByteArray*>(bytes); }));
    };
}

PcmCapture::PcmCapture(int sampleRate, int channels, PcmPlayback::Feed feed)
    : m_pipeline(
          makeOwned<Pipeline>(QString("%1 ! queue ! audioconvert ! audioresample ! %2 ! appsink name=pcm sync=false")
                                  .arg(MediaDevices::microphone(), capsOf(sampleRate, channels)))),
      m_outlet(std::make_shared<CaptureOutlet<QByteArray>>(std::move(feed)))
{
    // The handler holds the outlet, not the capture, as it runs on the streaming thread.
    m_pipeline->post([outlet = m_outlet](GstElement* pipeline) {
        gst::handleBytes(pipeline, "pcm", [outlet](const QByteArray& samples) { outlet->pass(samples); });
    });
    reportStops(*m_pipeline, this, failed, "音频源已停止");
}

PcmCapture::~PcmCapture()
{
    m_outlet->shut();
}

Task<> PcmCapture::start()
{
    co_await m_pipeline->reach(GST_STATE_PLAYING);
}

Task<> PcmCapture::close()
{
    // Shut first, so that nothing is passed on while the pipeline takes its time to close.
    m_outlet->shut();
    co_await m_pipeline->close();
}

} // namespace ondrel
