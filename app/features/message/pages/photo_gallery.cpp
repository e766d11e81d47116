/*
 * Shows pictures side by side as pages that can be dragged, zoomed and panned. Input changes three
 * things, the page position, the zoom and the pan, and painting derives every rectangle from them.
 * Painting also requests the pictures, for the page in view and its neighbours, and keeps the
 * latest decoded image of each. Fitted size, pan limits and greatest zoom all come from that
 * image, so a page cannot be zoomed before its first image is there.
 */
#include "features/message/pages/photo_gallery.h"

#include "features/message/pages/viewer_pieces.h"
#include "services/images/image_loader.h"
#include "shared/kit/gestures.h"
#include "shared/kit/paint.h"
#include "shared/widgets/images/picture_tracker.h"

#include <QMouseEvent>

namespace ondrel {

namespace {

// In pixels, and to be exceeded: a drag that turns the pages by exactly 60 springs back.
constexpr int turnDistance = 60;
/// The share of a drag that the pages follow beyond the first and the last.
constexpr double overscroll = 0.3;

/// Pictures are decoded for boxes in these steps, so that resizing and zooming seldom decode again.
int roundedUp(double pixels)
{
    // Rounds up to a multiple of 256: 800 becomes 1024, and 1024 stays as it is.
    return (qCeil(pixels) + 255) / 256 * 256;
}

} // namespace

// The list must hold at least one picture, as the clamp needs an upper bound that is not below 0.
PhotoGallery::PhotoGallery(QStringList sources, int index)
    : m_sources(std::move(sources)),
      m_current(std::clamp(index, 0, int(m_sources.size()) - 1)),
      m_position(this, m_current.get())
{
    onTapOrDoubleTap(
        this, [this] { tapped.publish(); },
        [this](QPoint place) { zoomAbout(place, m_zoom.target() > 1 ? 1 : std::max(2.0, maxZoom() / 3)); });
}

void PhotoGallery::goTo(int index)
{
    index = std::clamp(index, 0, int(m_sources.size()) - 1);
    if (index != m_current.get()) {
        m_zoom.jumpTo(1);
        m_current.set(index);
    }
    // Runs for an unchanged index too, which brings the page back after a short drag. During a
    // release m_drag is still set, and that selects the curve that starts at speed.
    m_position.animateTo(index, 300ms, m_drag ? QEasingCurve::OutCubic : QEasingCurve::InOutCubic);
}

void PhotoGallery::setSource(int index, const QString& source)
{
    m_sources[index] = source;
    update();
}

QSizeF PhotoGallery::fittedSize(int index) const
{
    const QImage image = m_shown.value(index);
    return image.isNull() ? QSizeF(0, 0) : QSizeF(image.size()).scaled(size(), Qt::KeepAspectRatio);
}

QRectF PhotoGallery::pictureArea() const
{
    return centeredIn(rect(), fittedSize(m_current.get()) * m_zoom.value()).translated(clampedPan(m_pan));
}

double PhotoGallery::maxZoom() const
{
    const QSizeF fitted = fittedSize(m_current.get());
    return fitted.isEmpty() ? 1 : 3 * std::max(width() / fitted.width(), height() / fitted.height());
}

QPointF PhotoGallery::clampedPan(QPointF pan) const
{
    // Half of what sticks out of the view on each axis: a picture 1200 wide in a view of 800 may
    // move 200 either way. A picture smaller than the view has no slack and stays centred.
    const QSizeF slack = (fittedSize(m_current.get()) * m_zoom.value() - size()).expandedTo({0, 0}) / 2;
    return {std::clamp(pan.x(), -slack.width(), slack.width()), std::clamp(pan.y(), -slack.height(), slack.height())};
}

void PhotoGallery::zoomAbout(QPointF place, double zoom)
{
    // Measured from the centre of the view, like the pan, so that followZoom() can combine the
    // two.
    m_zoomAnchor = place - QRectF(rect()).center();
    m_zoom.animateTo(std::clamp(zoom, 1.0, maxZoom()));
}

void PhotoGallery::followZoom()
{
    // m_panZoom is the zoom that m_pan was last worked out for. With the anchor at 100, a pan of 0
    // and a growth of 2, the new pan is -100, and the point under the pointer stays under it.
    const double growth = m_zoom.value() / std::exchange(m_panZoom, m_zoom.value());
    m_pan = clampedPan(m_zoomAnchor + (m_pan - m_zoomAnchor) * growth);
    setCursor(m_zoom.value() > 1 ? Qt::OpenHandCursor : Qt::ArrowCursor);
    update();
}

std::shared_ptr<Picture> PhotoGallery::hold(int index)
{
    constexpr double largestPixels = 24e6;
    QSizeF box = QSizeF(size()) * devicePixelRatio();
    if (index == m_current.get() && m_zoom.target() > 1) {
        const QSizeF fitted = fittedSize(index) * devicePixelRatio();
        // Rounds the zoom up to a power of two, so 2.5 asks for 4 and small steps reuse the same
        // decode. The square root caps the fitted picture at 24 million pixels: with 3 million
        // when fitted, the factor stops at about 2.83.
        const double step = std::exp2(std::ceil(std::log2(m_zoom.target())));
        box *= std::min(step, std::sqrt(largestPixels / (fitted.width() * fitted.height())));
    }
    auto picture = ImageLoader::instance().picture(
        {m_sources[index], {{roundedUp(box.width()), roundedUp(box.height())}, ImageFit::Contain}, true});
    PictureTracker::of(this).track(picture, rect());
    // Replaces the kept image only when the new one has pixels, so the old one stays visible while
    // a sharper one is decoded.
    if (!picture->image().isNull())
        m_shown[index] = picture->image();
    return picture;
}

void PhotoGallery::paintPage(QPainter& painter, int index)
{
    // Must stay ahead of the early return below, which is how pages outside the view get loaded.
    // At position 1.25 and a width of 800, page 1 lies at -200 and page 2 at 600.
    const auto picture = hold(index);
    const double left = std::round((index - m_position.value()) * width());
    if (std::abs(left) >= width())
        return;
    const PainterSaver saver(painter);
    painter.translate(left, 0);
    painter.setClipRect(rect(), Qt::IntersectClip);
    if (m_shown.contains(index)) {
        painter.drawImage(index == m_current.get() ? pictureArea() : centeredIn(rect(), fittedSize(index)),
                          m_shown[index]);
        picture->requestNextFrame();
    } else if (picture->status() == Picture::Status::Failed) {
        paintIcon(painter, centeredIn(rect(), {48, 48}), "broken_image", colors::white.faded(0.54));
    } else {
        paintSpinner(painter, centeredIn(rect(), {28, 28}), loopPhase(this, 1s), colors::white.faded(0.54));
    }
}

void PhotoGallery::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    painter.setClipPath(paintViewerStage(painter, this));
    // The neighbours load too, so that a page is there when it is turned to.
    const int middle = qRound(m_position.value());
    m_shown.removeIf([&](const decltype(m_shown)::iterator& page) { return std::abs(page.key() - middle) > 1; });
    for (const int index : {middle - 1, middle + 1, middle})
        if (index >= 0 && index < m_sources.size())
            paintPage(painter, index);
}

void PhotoGallery::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return event->ignore();
    // Stops a running page animation where it is, so the drag takes over from there without a
    // jump.
    m_position.jumpTo(m_position.value());
    m_drag = Drag{event->position(), clampedPan(m_pan), m_position.value()};
}

void PhotoGallery::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_drag)
        return;
    // A zoomed picture moves first; what it cannot take turns the page.
    const QPointF wanted = m_drag->pan + event->position() - m_drag->start;
    m_pan = clampedPan(wanted);
    // What the clamp cut off, positive towards the next page: a wanted pan of -260 with a slack of
    // 200 leaves 60.
    m_drag->turned = m_pan.x() - wanted.x();
    const double position = m_drag->position + m_drag->turned / width();
    const double within = std::clamp(position, 0.0, double(m_sources.size() - 1));
    // Between the first and last page both values are equal and the drag is followed fully; beyond
    // them 30 percent remains, so 4.5 with a last page of 4 shows as 4.15.
    m_position.jumpTo(std::lerp(within, position, overscroll));
    update();
}

void PhotoGallery::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_drag)
        return;
    goTo(m_current.get() + (m_drag->turned > turnDistance) - (m_drag->turned < -turnDistance));
    // Reset after goTo(), which looks at m_drag to choose its curve.
    m_drag.reset();
}

void PhotoGallery::wheelEvent(QWheelEvent* event)
{
    // Builds on the target and not the current value, so that quick notches add up during the
    // animation: two notches of 120 from zoom 2 aim at 3.125.
    zoomAbout(event->position(), m_zoom.target() * std::pow(1.25, event->angleDelta().y() / 120.0));
}

} // namespace ondrel
