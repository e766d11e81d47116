/*
 * Turns a GStreamer source into a run of QImages for the caller's feed. The constructor builds the
 * pipeline and hangs a callback on its appsink; start() sets it playing, and from then on the
 * callback sizes and copies each picture on the streaming thread and passes it to the outlet. The
 * outlet is shared by the capture and the callback, and shutting it cuts the feed off, both in
 * close() and in the destructor.
 */
#include "core/media/video_capture.h"

#include "core/media/capture_outlet.h"

namespace ondrel {

namespace {

// Kept by the sink's callback, so the outlet lives as long as the callback can run.
struct Shaped {
    std::shared_ptr<CaptureOutlet<QImage>> outlet;
    QSize within;
};

} // namespace

VideoCapture::VideoCapture(const QString& elements, QSize within, int frameRate, Feed feed)
    : m_pipeline(makeOwned<Pipeline>(
          QString("%1 ! queue leaky=downstream max-size-buffers=2 ! videorate drop-only=true max-rate=%2 ! "
                  "videoconvert ! video/x-raw,format=BGRx ! appsink name=pictures sync=false max-buffers=1 drop=true")
              .arg(elements)
              .arg(frameRate))),
      m_outlet(std::make_shared<CaptureOutlet<QImage>>(std::move(feed)))
{
    m_pipeline->post([shaped = Shaped{m_outlet, within}](GstElement* pipeline) {
        GstAppSinkCallbacks callbacks{};
        callbacks.new_sample = [](GstAppSink* sink, gpointer kept) {
            GstSample* sample = gst_app_sink_pull_sample(sink);
            if (!sample)
                return GST_FLOW_OK;
            const auto& [outlet, within] = *static_cast<Shaped*>(kept);
            GstVideoInfo info;
            GstMapInfo mapped;
            GstBuffer* buffer = gst_sample_get_buffer(sample);
            if (gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) &&
                gst_buffer_map(buffer, &mapped, GST_MAP_READ)) {
                // This image only borrows the mapped memory, so a deep copy has to be made before
                // the unmap. scaled() to an unchanged size would still share it, hence copy()
                // below.
                const QImage picture(mapped.data, GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info),
                                     GST_VIDEO_INFO_PLANE_STRIDE(&info, 0), QImage::Format_RGB32);
                // The library takes even sizes; a copy also lets the buffer go.
                const QSize size = picture.size().boundedTo(within).isEmpty()
                                       ? picture.size()
                                       : picture.size().scaled(within.boundedTo(picture.size()), Qt::KeepAspectRatio);
                // Pictures shrink but never grow: 1920x1080 within 1280x1280 is bounded to
                // 1280x1080, then fitted as 1280x720. An empty `within` sets no limit. Clearing
                // the lowest bit makes 1001x701 into 1000x700.
                const QSize even(std::max(2, size.width() & ~1), std::max(2, size.height() & ~1));
                outlet->pass(even == picture.size()
                                 ? picture.copy()
                                 : picture.scaled(even, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
                gst_buffer_unmap(buffer, &mapped);
            }
            gst_sample_unref(sample);
            return GST_FLOW_OK;
        };
        gst_app_sink_set_callbacks(GST_APP_SINK(gst::child(pipeline, "pictures").get()), &callbacks, new Shaped(shaped),
                                   [](gpointer kept) { delete static_cast<Shaped*>(kept); });
    });
    reportStops(*m_pipeline, this, failed, "视频源已停止");
}

VideoCapture::~VideoCapture()
{
    m_outlet->shut();
}

Task<> VideoCapture::start()
{
    co_await m_pipeline->reach(GST_STATE_PLAYING);
}

Task<> VideoCapture::close()
{
    // Shut first, as the pipeline can still deliver while it closes.
    m_outlet->shut();
    co_await m_pipeline->close();
}

} // namespace ondrel
