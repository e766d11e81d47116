/*
 * Paints the current frame of a `VideoRenderer` so that it fills the widget, cropped at the
 * centre, and tells the stream behind it which size is needed. Each change of renderer, source,
 * size or visibility runs through `follow`, which keeps at most one size request open and
 * remembers it in `m_asked` and `m_askedSize`. The stream is held weakly, so the view does not
 * keep it alive.
 */
#include "shared/widgets/calls/video_view.h"

#include "core/media/webrtc.h"

#include <QPainter>
#include <QPainterPath>

namespace ondrel {

namespace {

/// The part of `picture` that covers `target` when scaled to it, centred.
QRectF coveredPart(QSizeF picture, QSizeF target)
{
    // The larger scale leaves no gap. A picture of 640x480 on 120x160 scales by 1/3, so the part
    // is 360x480, starting at x = 140. Neither size may be empty, which `paintEvent` checks
    // beforehand.
    const double scale = std::max(target.width() / picture.width(), target.height() / picture.height());
    const QSizeF part = target / scale;
    return {QPointF((picture.width() - part.width()) / 2, (picture.height() - part.height()) / 2), part};
}

} // namespace

VideoView::VideoView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

VideoView::~VideoView()
{
    // The stream may outlive the view and must not keep a request under its address.
    if (const std::shared_ptr<MediaStream> asked = m_asked.lock())
        asked->requestFrameSize(this, {});
}

void VideoView::setRenderer(VideoRenderer* renderer)
{
    if (renderer == m_renderer)
        return;
    if (m_renderer)
        m_renderer->changed.forget(this);
    m_renderer = renderer;
    if (renderer)
        renderer->changed.listen(this, [this] {
            follow();
            updateOpacity();
            update();
        });
    follow();
    updateOpacity();
    update();
}

void VideoView::setMirrored(bool mirrored)
{
    m_mirrored = mirrored;
    update();
}

void VideoView::setRadius(double radius)
{
    m_radius = radius;
    updateOpacity();
    update();
}

void VideoView::updateOpacity()
{
    const QImage frame = m_renderer ? m_renderer->frame() : QImage();
    // The attribute promises Qt that every pixel gets painted. Rounded corners, a missing frame or
    // transparency would break that and leave stale pixels.
    const bool covers = m_radius <= 0 && !frame.isNull() && !frame.hasAlphaChannel();
    if (covers != testAttribute(Qt::WA_OpaquePaintEvent))
        setAttribute(Qt::WA_OpaquePaintEvent, covers);
}

bool VideoView::showsPicture() const
{
    return isVisible() && m_renderer && !m_renderer->frame().isNull();
}

void VideoView::follow()
{
    const std::shared_ptr<MediaStream> wanted = m_renderer && isVisible() ? m_renderer->source() : nullptr;
    // In device pixels: 120x160 at a ratio of 1.5 asks for 180x240.
    const QSize size = wanted ? (QSizeF(this->size()) * devicePixelRatioF()).toSize() : QSize();
    const std::shared_ptr<MediaStream> asked = m_asked.lock();
    // This also runs each time the renderer reports a change, so an unchanged request is not
    // repeated.
    if (asked == wanted && size == m_askedSize)
        return;
    if (asked && asked != wanted)
        asked->requestFrameSize(this, {});
    if (wanted)
        wanted->requestFrameSize(this, size);
    m_asked = wanted;
    m_askedSize = size;
}

void VideoView::paintEvent(QPaintEvent*)
{
    const QImage frame = m_renderer ? m_renderer->frame() : QImage();
    if (frame.isNull() || size().isEmpty())
        return;
    QPainter painter(this);
    const QRectF target = rect();
    const QRectF part = coveredPart(frame.size(), target.size() * devicePixelRatioF());
    // A picture that is already at size is copied; a larger one, at most twice the size, is filtered as it is drawn.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, part.size() != target.size() * devicePixelRatioF());
    // Maps x to width - x: on a width of 120, 10 lands at 110.
    if (m_mirrored) {
        painter.translate(target.width(), 0);
        painter.scale(-1, 1);
    }
    if (m_radius <= 0) {
        painter.drawImage(target, frame, part);
        return;
    }
    QPainterPath shape;
    shape.addRoundedRect(target, m_radius, m_radius);
    QBrush picture(frame);
    // Moves the part's corner to the origin, then scales it to the widget. Filling a path with a
    // brush, unlike clipping, gives smooth corners.
    picture.setTransform(QTransform::fromTranslate(-part.x(), -part.y()) *
                         QTransform::fromScale(target.width() / part.width(), target.height() / part.height()));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape, picture);
}

void VideoView::resizeEvent(QResizeEvent*)
{
    follow();
}

void VideoView::showEvent(QShowEvent*)
{
    follow();
}

void VideoView::hideEvent(QHideEvent*)
{
    // `isVisible()` is already false here, so `follow` withdraws the request while the view is
    // hidden.
    follow();
}

} // namespace ondrel
