/*
 * Runs one camera as a preview pipeline whose pictures pass through a shared Lens on the streaming
 * thread, where they are cropped for zoom and handed to a take if one runs. The result then
 * reaches the Camera object, which keeps the newest as m_frame and publishes it. Photographs are
 * saved from m_frame, and a take fixes its video size from it. Closing swaps in a new Lens, so
 * whatever still holds the old one cannot touch the next opening.
 */
#include "core/media/camera.h"

#include "core/media/pipeline.h"
#include "core/platform/app_paths.h"

#include <mutex>

namespace ondrel {

namespace {

// The size is fixed in the caps for the whole take, which works because Lens::pass gives the same
// size at every zoom. Fifteen waiting buffers are half a second at 30 frames a second. The closing
// "mux." links to an element of that name, which the rest of the description has to supply.
QString pictureStream(QSize size)
{
    // A machine too slow to encode drops frames instead of piling them up.
    return QString("appsrc name=pictures is-live=true do-timestamp=true format=time max-bytes=0 max-buffers=15 "
                   "leaky-type=downstream caps=video/x-raw,format=BGRx,width=%1,height=%2,framerate=30/1 ! "
                   "videoconvert ! video/x-raw,format=I420 ! "
                   "x264enc tune=zerolatency speed-preset=superfast bitrate=3000 key-int-max=30 ! h264parse ! "
                   "queue max-size-time=0 max-size-buffers=0 ! mux. ")
        .arg(size.width())
        .arg(size.height());
}

GstBuffer* bufferOn(const QImage& picture)
{
    // Copies no pixels: the heap QImage shares them and keeps them alive until GStreamer frees the
    // buffer and calls the lambda. constBits() matters, since bits() would detach and copy the
    // picture.
    auto* kept = new QImage(picture);
    const auto size = gsize(kept->sizeInBytes());
    return gst_buffer_new_wrapped_full(GST_MEMORY_FLAG_READONLY, const_cast<uchar*>(kept->constBits()), size, 0, size,
                                       kept, [](gpointer image) { delete static_cast<QImage*>(image); });
}

} // namespace

/// What happens to each picture on the camera's own thread, so that a busy UI thread costs a video no frame.
class Camera::Lens {
public:
    QImage pass(const QImage& raw)
    {
        // The encoder takes even sizes only.
        const QSize size(raw.width() & ~1, raw.height() & ~1);
        // With a raw picture of 1281x721 and zoom 2, size is 1280x720 and shown is 640x360 at
        // (320, 180), scaled back up to 1280x720. At zoom 1 an even-sized picture equals
        // raw.rect() and goes on uncopied.
        QRect shown(QPoint(), size / zoom.load());
        shown.moveTo((size.width() - shown.width()) / 2, (size.height() - shown.height()) / 2);
        const QImage picture =
            shown == raw.rect() ? raw : raw.copy(shown).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        record(picture);
        return picture;
    }

    // Null ends the recording. record() pushes under the same lock, so once this returns no
    // picture is on its way to the former source.
    void recordInto(gst::Ref<GstElement> source)
    {
        const std::lock_guard lock(m_mutex);
        m_source = std::move(source);
    }

    void record(const QImage& picture)
    {
        const std::lock_guard lock(m_mutex);
        if (m_source)
            gst_app_src_push_buffer(GST_APP_SRC(m_source.get()), bufferOn(picture));
    }

    // Set through Camera and read once per picture on the streaming thread, hence atomic.
    std::atomic<double> zoom = minZoom;

private:
    std::mutex m_mutex;
    gst::Ref<GstElement> m_source;
};

Camera::Camera() : m_lens(std::make_shared<Lens>()) {}

Camera::~Camera()
{
    // It is a member of many a page: its coroutines end before its own members go.
    endLife(this);
}

Task<> Camera::open(CameraDescription description)
{
    // Taken before close(), which resets m_preview, and awaited below so that the old pipeline
    // lets go of its device before a new one is made.
    const Task<> released = m_preview ? m_preview->close() : delay({});
    close();
    co_await m_opening.restart();
    co_await released;

    m_preview = makeOwned<Pipeline>(description.source + " ! " + gst::frameSink + " sync=false");
    // The callback holds the lens itself, not the Camera, so a late picture still has a live lens
    // to pass through.
    m_preview->showFramesOf([](GstElement* pipeline) { return gst::own(GST_ELEMENT(gst_object_ref(pipeline))); },
                            [lens = m_lens](const QImage& raw) { return lens->pass(raw); });
    m_preview->frames.listen(this, [this](const QImage& frame) {
        m_frame = frame;
        frames.publish(frame);
    });
    try {
        co_await m_preview->reach(GST_STATE_PLAYING);
    } catch (const Error&) {
        close();
        throw;
    }
    // Listened to only after PLAYING is reached: an earlier failure goes to the caller as an Error
    // instead.
    m_preview->failed.listen(this, [this](const QString& reason) {
        close();
        failed.publish(reason);
    });
}

void Camera::close()
{
    m_opening.cancel();
    // Must come before the lens is replaced, because it detaches the take from the current one.
    // The new lens starts at minZoom, so a zoom set before open() is lost.
    takeRecording();
    m_preview.reset();
    m_lens = std::make_shared<Lens>();
    m_frame = {};
}

void Camera::setZoom(double zoom)
{
    m_lens->zoom = std::clamp(zoom, minZoom, maxZoom);
}

double Camera::zoom() const
{
    return m_lens->zoom;
}

Task<QString> Camera::takePicture()
{
    if (m_frame.isNull())
        throw Error("相机未就绪");
    // The picture and path are captured here, so later frames or a close() do not affect the file
    // being written.
    co_return co_await runInBackground([picture = m_frame, path = AppPaths::newTemporaryFile("jpg")] {
        if (!picture.save(path, "jpeg", 90))
            throw Error("无法写入文件");
        return path;
    });
}

Task<> Camera::startVideoRecording()
{
    if (m_frame.isNull() || m_recording)
        throw Error("相机未就绪");
    m_recording = makeOwned<Recording>(pictureStream(m_frame.size()) + Recording::soundStream(),
                                       AppPaths::newTemporaryFile("mp4"));
    // Only compared, never dereferenced: during the wait the take may have been stopped or
    // replaced by another.
    const Recording* take = m_recording.get();
    try {
        co_await m_recording->reach(GST_STATE_PLAYING);
    } catch (const Error&) {
        if (m_recording.get() == take)
            takeRecording();
        throw;
    }
    // Only now is there a clock to stamp the pictures with.
    if (m_recording.get() == take)
        m_recording->post([lens = m_lens, first = m_frame](GstElement* pipeline) {
            // The source goes in first, as record() drops a picture while there is none. Pushing
            // the newest frame spares the take a wait for the next one.
            lens->recordInto(gst::child(pipeline, "pictures"));
            lens->record(first);
        });
}

Task<QString> Camera::stopVideoRecording()
{
    // Taking it out first makes isRecording() false at once, and the local owner keeps the take
    // alive until finish() is done.
    const auto take = takeRecording();
    if (!take)
        throw Error("没有正在进行的录像");
    co_return co_await take->finish();
}

// Detaches the lens from the take before giving it up, so no more pictures are pushed into it.
// Gives null when nothing is being recorded.
Owned<Recording> Camera::takeRecording()
{
    if (m_recording)
        m_recording->ask([lens = m_lens](GstElement*) { lens->recordInto(nullptr); });
    return std::move(m_recording);
}

} // namespace ondrel
