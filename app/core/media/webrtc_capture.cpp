/*
 * Captures the microphone and a camera once each and hands their buffers to every attached peer
 * connection. getUserMedia() checks the devices, fills the shared Capture and starts a sound
 * pipeline and, through openCamera(), a picture pipeline. Their samples reach the Feed on
 * streaming threads, and under its mutex it pushes a copy into the sources of each connection.
 * Muting leaves the flow running: sound is silenced inside its pipeline, pictures are replaced by
 * black ones. switchCamera() runs openCamera() again with the next index, and stop() detaches the
 * connections and closes both pipelines.
 */
#include "core/media/webrtc_capture.h"

#include "core/common/log.h"
#include "core/platform/permission_util.h"

#include <cstring>

namespace ondrel {

namespace {

bool wantsAudio(const Json& constraints)
{
    // An object or a plain true asks for the track; false or a number does not.
    return constraints["audio"].isObject() || constraints["audio"].isTrue();
}

bool wantsVideo(const Json& constraints)
{
    return constraints["video"].isObject() || constraints["video"].isTrue();
}

/// A black I420 picture, made again only when the size changes.
class BlackPicture {
public:
    /// Borrowed; null when `info` is not I420.
    GstBuffer* of(const GstVideoInfo& info)
    {
        // The fill below relies on this layout: plane 0 is luma, the other two are colour, and
        // plane and component numbers agree.
        if (GST_VIDEO_INFO_FORMAT(&info) != GST_VIDEO_FORMAT_I420)
            return nullptr;
        const QSize size(GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info));
        if (m_buffer && size == m_size)
            return m_buffer.get();
        // A new size gets a new buffer, and a buffer is never written after it is filled, so
        // copies still queued in a connection keep valid memory.
        m_buffer.reset(gst_buffer_new_allocate(nullptr, GST_VIDEO_INFO_SIZE(&info), nullptr),
                       [](GstBuffer* gone) { gst_buffer_unref(gone); });
        m_size = size;
        // Whole rows are filled, padding included: at 640x480 that is 640 x 480 bytes of luma and
        // 320 x 240 for each colour plane.
        GstVideoFrame frame;
        if (!gst_video_frame_map(&frame, &info, m_buffer.get(), GST_MAP_WRITE)) {
            // Dropped, or the next call of the same size would return it unfilled.
            m_buffer.reset();
            return nullptr;
        }
        // Black is the least luma and no colour.
        for (guint plane = 0; plane < GST_VIDEO_FRAME_N_PLANES(&frame); ++plane)
            std::memset(GST_VIDEO_FRAME_PLANE_DATA(&frame, plane), plane == 0 ? 16 : 128,
                        gsize(GST_VIDEO_FRAME_PLANE_STRIDE(&frame, plane)) *
                            GST_VIDEO_FRAME_COMP_HEIGHT(&frame, plane));
        gst_video_frame_unmap(&frame);
        return m_buffer.get();
    }

private:
    std::shared_ptr<GstBuffer> m_buffer;
    QSize m_size;
};

QString soundDescription()
{
    // The element names are looked up elsewhere: "volume" by setAudioEnabled(), "sound" by
    // getUserMedia().
    return MediaDevices::microphone() + " ! queue ! audioconvert ! audioresample ! " + rtc::Feed::soundCaps +
           " ! volume name=volume ! appsink name=sound sync=false";
}

/// At least the size and rate asked for: a smaller camera is scaled up, and one that names no rate is given one. The
/// pictures are converted once, to the I420 that the encoders take and that many cameras and decoders give as they
/// are; only the own view has them in its colours.
QString picturesDescription(const QString& camera, QSize least, int frameRate)
{
    // Each branch of the tee has its own leaky queue of one buffer, so a slow reader loses old
    // pictures and does not hold up the other branch. A least size of 640x480 at 30 gives
    // width=[640,32768], height=[480,32768] and framerate=[30/1,120/1].
    return QString("%1 ! videoconvert ! videoscale ! videorate ! video/x-raw,format=I420,width=[%2,32768],"
                   "height=[%3,32768],framerate=[%4/1,120/1],pixel-aspect-ratio=1/1 ! tee name=split ! "
                   "queue leaky=downstream max-size-buffers=1 ! videoflip video-direction=auto ! "
                   "appsink name=sent sync=false max-buffers=1 drop=true enable-last-sample=false "
                   "split. ! queue leaky=downstream max-size-buffers=1 ! %5 sync=false")
        .arg(camera)
        .arg(least.width())
        .arg(least.height())
        .arg(frameRate)
        .arg(gst::frameSink);
}

/// A device that does not open is named in the user's words; GStreamer's own, in English, go to the log.
Task<> opened(Task<> started, const char* device, const char* failure)
{
    try {
        co_await std::move(started);
    } catch (const Error& error) {
        debugLog("%1 did not open: %2", QString(device), error.message());
        throw Error(failure);
    }
}

/// A buffer over the same memory without the capture's times, which count from the start of the capture's pipeline:
/// in a connection's pipeline that started later they lie ahead of its clock, and it would hold each piece back that
/// long before sending it. Its source stamps it with its own time instead.
GstBuffer* unstamped(GstBuffer* buffer)
{
    // The copy is shallow: it has its own times but shares the picture or sound memory.
    // gst_app_src_push_buffer() takes over the reference returned here.
    GstBuffer* copy = gst_buffer_copy(buffer);
    GST_BUFFER_PTS(copy) = GST_CLOCK_TIME_NONE;
    GST_BUFFER_DTS(copy) = GST_CLOCK_TIME_NONE;
    return copy;
}

} // namespace

// `connection` serves only as a key, and attaching it again replaces its sources. Either source
// may be null and is then skipped. The outlet starts without a size, so its first picture sets the
// caps.
void rtc::Feed::attach(const void* connection, gst::Ref<GstElement> sound, gst::Ref<GstElement> pictures)
{
    const std::lock_guard lock(m_mutex);
    m_outlets[connection] = {std::move(sound), std::move(pictures), {}};
}

void rtc::Feed::detach(const void* connection)
{
    // Declared before the lock so that it is destroyed after the unlock: releasing an element can
    // run its teardown, which should not happen with the mutex held.
    Outlet gone;
    const std::lock_guard lock(m_mutex);
    if (const auto found = m_outlets.find(connection); found != m_outlets.end()) {
        gone = std::move(found->second);
        m_outlets.erase(found);
    }
}

void rtc::Feed::detachAll()
{
    const std::lock_guard lock(m_mutex);
    m_outlets.clear();
}

void rtc::Feed::pushSound(GstBuffer* buffer)
{
    // Held over the whole loop, so once detach() returns no push to that connection is still under
    // way.
    const std::lock_guard lock(m_mutex);
    for (const auto& [connection, outlet] : m_outlets)
        if (outlet.sound)
            gst_app_src_push_buffer(GST_APP_SRC(outlet.sound.get()), unstamped(buffer));
}

void rtc::Feed::pushPicture(GstBuffer* buffer, QSize size)
{
    const std::lock_guard lock(m_mutex);
    for (auto& [connection, outlet] : m_outlets) {
        if (!outlet.pictures)
            continue;
        // Tracked for each outlet, as connections join at different times. One that joins at
        // 640x480 gets caps once; if the next camera gives 1280x720 it gets new caps once more,
        // ahead of the first buffer of that size.
        if (outlet.size != size) {
            outlet.size = size;
            GstCaps* caps = gst_caps_from_string(
                qPrintable(QString("video/x-raw,format=I420,width=%1,height=%2,framerate=%3/1,pixel-aspect-ratio=1/1")
                               .arg(size.width())
                               .arg(size.height())
                               .arg(m_frameRate)));
            gst_app_src_set_caps(GST_APP_SRC(outlet.pictures.get()), caps);
            gst_caps_unref(caps);
        }
        // Each its own buffer, which each source stamps with its own time.
        gst_app_src_push_buffer(GST_APP_SRC(outlet.pictures.get()), unstamped(buffer));
    }
}

// Throws at the first obstacle, sound before video. Presence is tested before permission, so
// nobody is asked about a device that is not there.
Task<> LocalMediaStream::checkAvailable(Json constraints)
{
    if (wantsAudio(constraints)) {
        if (MediaDevices::microphone().trimmed().isEmpty())
            throw Error("没有可用的麦克风");
        if (!co_await PermissionUtil::requestMicrophone())
            throw Error("没有使用麦克风的权限");
    }
    if (wantsVideo(constraints)) {
        if ((co_await MediaDevices::cameras()).isEmpty())
            throw Error("没有可用的摄像头");
        if (!co_await PermissionUtil::requestCamera())
            throw Error("没有使用摄像头的权限");
    }
}

LocalMediaStream::LocalMediaStream() : m_capture(std::make_shared<Capture>()) {}

LocalMediaStream::~LocalMediaStream() = default;

Task<std::shared_ptr<LocalMediaStream>> LocalMediaStream::getUserMedia(Json constraints)
{
    co_await checkAvailable(constraints);
    // The constructor is private, which rules out make_shared.
    const std::shared_ptr<LocalMediaStream> stream(new LocalMediaStream(),
                                                   [](LocalMediaStream* gone) { deleteNow(gone); });
    Capture& capture = *stream->m_capture;
    const Json video = constraints["video"];
    const Json least = video["mandatory"];
    capture.leastSize = {int(least["minWidth"].integer(640)), int(least["minHeight"].integer(480))};
    // 120 is also the upper end of the range in picturesDescription(); a wish of 240 would
    // otherwise give the inverted range 240 to 120. A wish of 0 becomes 1.
    capture.frameRate = int(std::clamp<qint64>(least["minFrameRate"].integer(30), 1, 120));
    capture.feed = std::make_shared<rtc::Feed>(capture.frameRate);
    stream->m_hasAudio = wantsAudio(constraints);
    stream->m_hasVideo = wantsVideo(constraints);
    QList<Task<>> started;
    if (stream->m_hasAudio) {
        capture.sound = makeOwned<Pipeline>(soundDescription());
        // The pipeline ends before the feed: the connections hold the feed, not the capture's pipeline.
        capture.sound->post([feed = capture.feed](GstElement* pipeline) {
            gst::handleSamples(pipeline, "sound",
                               [feed](GstSample* sample) { feed->pushSound(gst_sample_get_buffer(sample)); });
        });
        // A plain pointer, because a shared one would let the stream's own pipeline keep the
        // stream alive.
        capture.sound->failed.listen(stream.get(),
                                     [owner = stream.get()](const QString& reason) { owner->failed.publish(reason); });
        started.append(opened(capture.sound->reach(GST_STATE_PLAYING), "The microphone", "无法打开麦克风"));
    }
    if (stream->m_hasVideo) {
        capture.cameras = co_await MediaDevices::cameras();
        // The choice goes by position: "environment" takes the second camera in the list if there
        // is one, and everything else takes the first.
        capture.camera = video["facingMode"].text() == "environment" && capture.cameras.size() > 1 ? 1 : 0;
        started.append(stream->openCamera());
    }
    co_await whenAll(started);
    co_return stream;
}

Task<> LocalMediaStream::openCamera()
{
    Capture& capture = *m_capture;
    auto pictures = makeOwned<Pipeline>(
        picturesDescription(capture.cameras.value(capture.camera).source, capture.leastSize, capture.frameRate));
    // The handler runs on a streaming thread, so it holds shares of the feed and the flag instead
    // of `this`. Each pipeline has its own BlackPicture.
    pictures->post([feed = capture.feed, enabled = capture.videoEnabled](GstElement* pipeline) {
        gst::handleSamples(pipeline, "sent", [feed, enabled, black = BlackPicture()](GstSample* sample) mutable {
            GstVideoInfo info;
            if (!gst_video_info_from_caps(&info, gst_sample_get_caps(sample)))
                return;
            if (GstBuffer* picture = *enabled ? gst_sample_get_buffer(sample) : black.of(info))
                feed->pushPicture(picture, {GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info)});
        });
    });
    // The own view has its separate path: it follows the same flag, but its black image is RGB32
    // and goes through the scaler like a real picture.
    pictures->showFramesOf(
        [](GstElement* pipeline) { return gst::own(GST_ELEMENT(gst_object_ref(pipeline))); },
        [enabled = capture.videoEnabled, scale = scaler(), black = QImage()](const QImage& raw) mutable {
            if (*enabled)
                return scale(raw);
            if (black.size() != raw.size()) {
                black = QImage(raw.size(), QImage::Format_RGB32);
                black.fill(Qt::black);
            }
            return scale(black);
        });
    pictures->frames.listen(this, [this](const QImage& frame) { showFrame(frame); });
    pictures->failed.listen(this, [this](const QString& reason) { failed.publish(reason); });
    // Only compared after the wait, to tell whether this pipeline is still the current one.
    const Pipeline* opening = pictures.get();
    // The new pipeline is stored before the wait, so a stop() meanwhile closes it. The old one
    // keeps running until the new one plays.
    Owned<Pipeline> previous = std::exchange(capture.pictures, std::move(pictures));
    try {
        co_await opened(capture.pictures->reach(GST_STATE_PLAYING), "The camera", "无法打开摄像头");
    } catch (const Error&) {
        // Back to the old camera, unless stop() has emptied the slot meanwhile; then the old
        // pipeline ends with this call.
        if (capture.pictures.get() == opening)
            capture.pictures = std::move(previous);
        throw;
    }
    if (previous)
        co_await previous->close();
}

void LocalMediaStream::setAudioEnabled(bool enabled)
{
    // Kept apart from the pipeline, so isAudioEnabled() answers without asking it.
    m_capture->audioEnabled = enabled;
    if (m_capture->sound)
        m_capture->sound->post([enabled](GstElement* pipeline) {
            g_object_set(gst::child(pipeline, "volume").get(), "mute", gboolean(!enabled), nullptr);
        });
}

bool LocalMediaStream::isAudioEnabled() const
{
    return m_capture->audioEnabled;
}

// Both picture handlers read this flag for each frame, so a change shows from the next one.
// Pipelines opened later share it, and a switched camera stays black while video is off.
void LocalMediaStream::setVideoEnabled(bool enabled)
{
    *m_capture->videoEnabled = enabled;
}

bool LocalMediaStream::isVideoEnabled() const
{
    return *m_capture->videoEnabled;
}

Task<> LocalMediaStream::switchCamera()
{
    Capture& capture = *m_capture;
    // Also the answer for a stream with sound only. The list of cameras is the one getUserMedia()
    // read.
    if (!capture.pictures || capture.stopped)
        throw Error("没有打开的摄像头");
    if (capture.cameras.size() < 2)
        throw Error("只有一个摄像头");
    const qsizetype previous = capture.camera;
    // Wraps around: with three cameras, index 2 goes to (2 + 1) % 3 = 0. A failed opening restores
    // the index, in step with the pipeline that openCamera() puts back.
    capture.camera = (previous + 1) % capture.cameras.size();
    try {
        co_await openCamera();
    } catch (const Error&) {
        capture.camera = previous;
        throw;
    }
}

Task<> LocalMediaStream::stop()
{
    Capture& capture = *m_capture;
    // Set before the wait, so switchCamera() refuses from here on.
    capture.stopped = true;
    QList<Task<>> released;
    for (auto* pipeline : {&capture.sound, &capture.pictures}) {
        // Either pipeline may be missing, so each one posts detachAll(); the second run finds
        // nothing left to detach.
        if (!*pipeline)
            continue;
        (*pipeline)->post([feed = capture.feed](GstElement*) { feed->detachAll(); });
        released.append((*pipeline)->close());
        (*pipeline)->frames.forget(this);
    }
    co_await whenAll(released);
    // Emptied only after both have closed. A later stop() then has nothing to close.
    capture.sound.reset();
    capture.pictures.reset();
}

bool LocalMediaStream::isStopped() const
{
    return m_capture->stopped;
}

} // namespace ondrel
