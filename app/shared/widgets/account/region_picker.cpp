/*
 * Lets the user cut a rectangle out of a frozen screen picture. The press stores the start, each
 * move rebuilds the region from it, and the release either hands over the cut-out, cancels or
 * clears the region. The region is kept in window coordinates and turned into picture pixels only
 * for the copy and the size label.
 */
#include "shared/widgets/account/region_picker.h"

#include "shared/kit/paint.h"

#include <QMouseEvent>

namespace ondrel {

RegionPicker::RegionPicker(QPixmap frozen, std::function<void(QImage)> onDone)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_frozen(std::move(frozen)),
      m_onDone(std::move(onDone))
{
    setAccessibleName("截图");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
}

void RegionPicker::mousePressEvent(QMouseEvent* event)
{
    m_start = event->position();
}

void RegionPicker::mouseMoveEvent(QMouseEvent* event)
{
    // Normalising allows a drag up or to the left; the intersection cuts off what lies outside the
    // window.
    m_region = QRectF(m_start, event->position()).normalized() & rect();
    update();
}

void RegionPicker::mouseReleaseEvent(QMouseEvent* event)
{
    constexpr int smallestSide = 4;
    // Takes in the release position. Its repaint comes later, so a region cleared below is already
    // gone by then and the hint shows again.
    mouseMoveEvent(event);
    if (event->button() != Qt::LeftButton)
        m_onDone({});
    else if (std::min(m_region.width(), m_region.height()) >= smallestSide)
        m_onDone(m_frozen.copy(inPixels(m_region)).toImage());
    else
        m_region = {};
}

void RegionPicker::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        m_onDone({});
}

QRect RegionPicker::inPixels(const QRectF& area) const
{
    // The scale comes from the two sizes: a picture 2880 wide in a window 1440 wide gives 2, so x
    // 10 and width 100 become 20 and 200.
    return QTransform::fromScale(double(m_frozen.width()) / width(), double(m_frozen.height()) / height())
        .mapRect(area)
        .toRect();
}

void RegionPicker::paintLabel(QPainter& painter, const QString& text, QPointF topCenter) const
{
    constexpr TextStyle style{13, colors::white};
    const double pillWidth = textWidth(text, style) + 24;
    // Kept 4 from the left and top edges: a region whose top is at 20 asks for -16 and gets 4.
    const QRectF pill(std::max(4.0, topCenter.x() - pillWidth / 2), std::max(4.0, topCenter.y()), pillWidth, 28);
    fillRounded(painter, pill, 14, colors::black.faded(0.7));
    paintText(painter, pill, text, style, Qt::AlignHCenter);
}

void RegionPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), m_frozen);
    for (const QRect& outside : QRegion(rect()) - m_region.toRect())
        painter.fillRect(outside, colors::black.faded(0.45).get());
    if (m_region.isEmpty()) {
        paintLabel(painter, "拖动鼠标选择区域，按 Esc 取消", {width() / 2.0, 48});
        return;
    }
    strokeRounded(painter, m_region.adjusted(-2, -2, 2, 2), 2, colors::primary, 2);
    // The same mapping as for the copy, so the label tells the size in picture pixels.
    const QSize size = inPixels(m_region).size();
    paintLabel(painter, QString("%1 × %2").arg(size.width()).arg(size.height()),
               {m_region.center().x(), m_region.top() - 36});
}

} // namespace ondrel
