/*
 * Shows one video of the room, or the own camera, by listening to a stream of decoded frames. An
 * owner object bounds the life of a subscription: starting another video or clearing the view
 * disposes it. The size asked of the decoder follows the widget and the picture's shape.
 */
#include "features/meeting/widgets/meeting_video_view.h"

#include "core/common/lifetime.h"
#include "features/meeting/session/livekit_service.h"

namespace ondrel {

MeetingVideoView::MeetingVideoView() : FrameView(ImageFit::Contain) {}

void MeetingVideoView::show(const LiveKitService& service, const QString& sid, bool isOwnCamera)
{
    // Frames must be present as well as the id, so a stream that has ended or never started is
    // tried again.
    if (sid == m_key && m_frames)
        return;
    clear();
    livekit::Room* room = service.room();
    if (!room)
        return;
    m_owner = new QObject(this);
    m_frames = isOwnCamera ? service.media().watchLocalCamera(m_owner, decodeSize())
                           : room->watchVideo(m_owner, sid, decodeSize());
    if (!m_frames) {
        // Its track has not arrived; the next change tries again.
        clear();
        return;
    }
    m_key = sid;
    setMirrored(isOwnCamera);
    setAccessibleName(isOwnCamera ? "本地视频" : "远端视频");
    m_frames->frames.listen(m_owner, [this](const QImage& frame) {
        // Compared before `setFrame`, which replaces the picture that the new size is measured
        // against.
        const bool reshaped = !hasFrame() || frame.size() != this->frame().size();
        setFrame(frame);
        // Once the picture's shape is known, only the part of the box that it fills is asked for.
        if (reshaped && m_frames && !frame.isNull())
            m_frames->setSize(decodeSize());
    });
    m_frames->ended.listen(m_owner, [this] { clear(); });
}

void MeetingVideoView::clear()
{
    m_key.clear();
    m_frames = nullptr;
    // The members are emptied before the owner is disposed, so a nested call would find nothing
    // left to dispose.
    if (QObject* owner = std::exchange(m_owner, nullptr))
        ondrel::dispose(owner);
    setFrame({});
    setMirrored(false);
}

QSize MeetingVideoView::decodeSize() const
{
    // Counted in device pixels: a 640 by 360 widget at a ratio of 2 gives 1280 by 720, and a 640
    // by 480 picture then asks for 960 by 720.
    const QSize box = size() * devicePixelRatioF();
    return hasFrame() ? frame().size().scaled(box, Qt::KeepAspectRatio) : box;
}

void MeetingVideoView::resizeEvent(QResizeEvent*)
{
    if (m_frames)
        m_frames->setSize(decodeSize());
}

} // namespace ondrel
