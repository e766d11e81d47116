/*
 * Shows a row of equally wide titles in a scroll area whose horizontal scroll bar is hidden but
 * still holds the offset for painting, hit-testing, dragging and animation. A click or an arrow
 * key reports an index through `m_onTap` and changes nothing here; the owner answers with
 * `setCurrent` and `scrollToTab`. `tabArea` turns an index into viewport coordinates for both
 * painting and clicks, so the two agree at any offset.
 */
#include "features/mall/pages/mall_tab_row.h"

#include "shared/kit/paint.h"
#include "shared/theme/palette.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace ondrel {

namespace {

constexpr QSize underline(28, 6);

} // namespace

MallTabRow::MallTabRow(QStringList titles, std::function<void(int)> onTap)
    : m_titles(std::move(titles)),
      m_onTap(std::move(onTap)),
      m_scroll(this, 0, [this] { horizontalScrollBar()->setValue(qRound(m_scroll.value())); })
{
    setFrameShape(NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::TabFocus);
    setFixedHeight(44);
    viewport()->setAutoFillBackground(false);
    viewport()->setCursor(Qt::PointingHandCursor);
    setAccessibleName("商城分类");
}

int MallTabRow::scrollTarget(int index, int windowWidth, int maxExtent)
{
    // With five tabs the row is 504 wide, so a 360 window has an extent of 144. Tab 2 gives 192 +
    // 48 - 180 + 12 = 72, tab 4 gives 264 and is held at 144, and tab 0 gives -120 and is held at
    // 0.
    return std::clamp(index * tabWidth + tabWidth / 2 - windowWidth / 2 + lead, 0, std::max(0, maxExtent));
}

void MallTabRow::scrollToTab(int index, int windowWidth)
{
    // A drag moves the scroll bar without telling the tween, so the tween first takes over the
    // present offset; otherwise the row would jump back before sliding.
    m_scroll.jumpTo(scrollOffset());
    m_scroll.animateTo(scrollTarget(index, windowWidth, maxExtent()), 300ms, QEasingCurve::OutCubic);
}

int MallTabRow::scrollOffset() const
{
    return horizontalScrollBar()->value();
}

int MallTabRow::maxExtent() const
{
    return horizontalScrollBar()->maximum();
}

void MallTabRow::setCurrent(int index)
{
    m_current = index;
    viewport()->update();
}

QRect MallTabRow::tabArea(int index) const
{
    return {lead + index * tabWidth - scrollOffset(), 0, tabWidth, viewport()->height()};
}

void MallTabRow::measure()
{
    // QAbstractScrollArea does not work out a range by itself. Without this the maximum would stay
    // 0 and the row could not move.
    horizontalScrollBar()->setRange(0, std::max(0, sizeHint().width() - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

QList<PaintedPart> MallTabRow::paintedParts() const
{
    QList<PaintedPart> parts;
    // Tabs scrolled out of view are left out, and one cut by the edge reports just its visible
    // piece.
    for (int index = 0; index < m_titles.size(); ++index)
        if (const QRect area = tabArea(index).intersected(viewport()->rect()); !area.isEmpty())
            parts.append({m_titles[index], area});
    return parts;
}

void MallTabRow::paintEvent(QPaintEvent*)
{
    using namespace palette::mallTabRow;
    SmoothPainter painter(viewport());
    for (int index = 0; index < m_titles.size(); ++index) {
        const QRect area = tabArea(index);
        const bool current = index == m_current;
        const QRectF label(area.left(), 4, area.width(), area.height() - 14);
        paintText(painter, label, m_titles[index],
                  current ? TextStyle{16, colors::text, QFont::Bold} : TextStyle{15, idle}, Qt::AlignCenter);
        if (!current)
            continue;
        // In a row 44 high the label takes 4 to 34 and the underline 33 to 39. If the picture
        // cannot be painted, a gradient bar 4 high stands in.
        const QRectF line =
            centeredIn(QRectF(area.left(), area.bottom() - 10, area.width(), underline.height()), QSizeF(underline));
        if (!paintAsset(painter, line, "assets/images/contacts/tabs_line.png", Qt::IgnoreAspectRatio))
            fillRounded(painter, line.adjusted(0, 1, 0, -1), 2, accentGradient(line));
        if (hasFocus())
            strokeRounded(painter, area.adjusted(8, 4, -8, -4), 8, colors::primary, 1.5);
    }
}

void MallTabRow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_drag.press(event->position(), scrollOffset());
}

void MallTabRow::mouseMoveEvent(QMouseEvent* event)
{
    if (const std::optional<double> offset = m_drag.move(event->position()))
        horizontalScrollBar()->setValue(qRound(*offset));
}

void MallTabRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A release that ended a drag must not also select the tab under the mouse.
    if (m_drag.release())
        return;
    for (int index = 0; index < m_titles.size(); ++index)
        if (tabArea(index).contains(event->position().toPoint()))
            return m_onTap(index);
}

void MallTabRow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // At either end the index is held, so the key reports the current tab again.
    case Qt::Key_Left: return m_onTap(std::max(0, m_current - 1));
    case Qt::Key_Right: return m_onTap(std::min(int(m_titles.size()) - 1, m_current + 1));
    default: QAbstractScrollArea::keyPressEvent(event);
    }
}

} // namespace ondrel
