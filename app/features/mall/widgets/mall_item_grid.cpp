/*
 * Lays out, paints and scrolls cells that are known only by a count and callbacks. Nothing about
 * their places is stored: `cellArea` works out a rectangle from the index, the viewport's width
 * and the scroll value, and `cellsWithin` goes the other way, for painting, hit tests and the
 * reported parts. The scroll range does depend on the count and the size, so `measure` must run
 * after either changes. The mouse and key handlers move the hovered, pressed and focused cells
 * through `mark`, which repaints just the cells concerned.
 */
#include "features/mall/widgets/mall_item_grid.h"

#include "shared/kit/paint.h"

#include <QMouseEvent>
#include <QScrollBar>

namespace ondrel {

namespace {

constexpr int columns = 3;
constexpr int side = 16;
constexpr int topAndBottom = 8;
constexpr int columnGap = 12;
constexpr int rowGap = 16;

} // namespace

MallItemGrid::MallItemGrid(double childAspectRatio) : m_aspectRatio(childAspectRatio)
{
    setFrameShape(NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::TabFocus);
    verticalScrollBar()->setSingleStep(24);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);
    setAccessibleName("商品列表");
}

void MallItemGrid::setCells(Cells cells)
{
    m_cells = std::move(cells);
    m_hovered = m_pressed = -1;
    // The focus survives a change of cells where it can. An empty grid leaves it at 0, an index
    // without a cell, so users of `m_focused` have to check the count.
    m_focused = std::clamp(m_focused, 0, std::max(0, m_cells.count - 1));
    measure();
    viewport()->update();
}

QSizeF MallItemGrid::cellSize() const
{
    // A viewport 380 wide gives (380 - 32 - 24) / 3 = 108 for a cell; at a ratio of 0.75 it is 144
    // high. The lower bound of 1 keeps a very narrow viewport from giving negative sizes.
    const double width = std::max(1.0, (viewport()->width() - 2.0 * side - (columns - 1) * columnGap) / columns);
    return {width, width / m_aspectRatio};
}

QRect MallItemGrid::cellArea(int index) const
{
    const QSizeF size = cellSize();
    const double left = side + (index % columns) * (size.width() + columnGap);
    const int row = index / columns;
    const double top = topAndBottom + row * (size.height() + rowGap) - verticalScrollBar()->value();
    return QRectF(QPointF(left, top), size).toRect();
}

std::pair<int, int> MallItemGrid::cellsWithin(const QRect& area) const
{
    const double pitch = cellSize().height() + rowGap;
    const auto rowAt = [&](int y) {
        return int(std::floor((y + verticalScrollBar()->value() - topAndBottom) / pitch));
    };
    // A half-open range of whole rows. With cells 144 high the pitch is 160, so unscrolled rows -1
    // to 2 meet y 0 to 399, and the clamp makes that cells 0 to 9, the 9 excluded. The gap under a
    // row counts as part of it, so a cell in the range may still miss the area.
    return {std::clamp(rowAt(area.top()) * columns, 0, m_cells.count),
            std::clamp((rowAt(area.bottom()) + 1) * columns, 0, m_cells.count)};
}

int MallItemGrid::cellAt(QPoint place) const
{
    // The range holds at most one row here; the exact test then rules out margins and gaps.
    for (auto [cell, end] = cellsWithin({place, QSize(1, 1)}); cell < end; ++cell)
        if (cellArea(cell).contains(place))
            return cell;
    return -1;
}

void MallItemGrid::measure()
{
    const int rows = (m_cells.count + columns - 1) / columns;
    // Seven cells make three rows: 16 + 3 * 144 + 2 * 16 = 480, which a viewport 400 high scrolls
    // by up to 80.
    const double content = rows == 0 ? 0 : 2 * topAndBottom + rows * cellSize().height() + (rows - 1) * rowGap;
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(content)) - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

QList<PaintedPart> MallItemGrid::paintedParts() const
{
    QList<PaintedPart> parts;
    if (!m_cells.parts)
        return parts;
    for (auto [cell, end] = cellsWithin(viewport()->rect()); cell < end; ++cell)
        for (PaintedPart part : m_cells.parts(cell, cellArea(cell))) {
            // Clipped in viewport coordinates first, then moved into those of the grid itself. A
            // part scrolled out of view ends up empty and is left out.
            part.area = part.area.intersected(viewport()->rect()).translated(viewport()->pos());
            if (!part.area.isEmpty())
                parts.append(part);
        }
    return parts;
}

void MallItemGrid::paintEvent(QPaintEvent* event)
{
    SmoothPainter painter(viewport());
    paintEachPart(painter, event->region(), [&](const QRegion& part) {
        for (auto [cell, end] = cellsWithin(part.boundingRect()); cell < end; ++cell) {
            const QRect area = cellArea(cell);
            if (!part.intersects(area.adjusted(-2, -2, 2, 2)))
                continue;
            m_cells.paint(painter, cell, area, viewport(), cell == m_hovered && !m_drag.isDragging());
            if (cell == m_focused && hasFocus())
                strokeRounded(painter, area.adjusted(-3, -3, 3, 3), 16, colors::primary, 1.5);
        }
    });
}

void MallItemGrid::mark(int& marked, int cell)
{
    if (marked == cell)
        return;
    // The new index is stored before the repaint is asked for, and both the cell left and the cell
    // entered are repainted; -1 stands for none. The margin of 4 takes in the focus ring, which is
    // drawn 3 outside the cell.
    for (const int changed : {std::exchange(marked, cell), cell})
        if (changed >= 0)
            viewport()->update(cellArea(changed).adjusted(-4, -4, 4, 4));
}

bool MallItemGrid::viewportEvent(QEvent* event)
{
    // The wheel moves the cells under a resting pointer, so the hover mark would stick to a cell
    // that has gone elsewhere. The next mouse move sets it again.
    if (event->type() == QEvent::Leave || event->type() == QEvent::Wheel)
        mark(m_hovered, -1);
    return QAbstractScrollArea::viewportEvent(event);
}

void MallItemGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_drag.press(event->position(), verticalScrollBar()->value());
    mark(m_pressed, cellAt(event->position().toPoint()));
}

void MallItemGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (const std::optional<double> offset = m_drag.move(event->position())) {
        // A drag gives up the pressed cell, so letting go over it is no tap.
        mark(m_pressed, -1);
        verticalScrollBar()->setValue(qRound(*offset));
        return;
    }
    mark(m_hovered, cellAt(event->position().toPoint()));
    viewport()->setCursor(m_hovered < 0 ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void MallItemGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int pressed = m_pressed;
    mark(m_pressed, -1);
    // `release` stands first so that it runs on every left release, also where no cell was
    // pressed. A tap needs press and release on the same cell.
    if (m_drag.release() || pressed < 0 || pressed != cellAt(event->position().toPoint()))
        return;
    if (m_cells.tapped)
        m_cells.tapped(pressed);
}

void MallItemGrid::moveFocusTo(int cell)
{
    if (m_cells.count == 0)
        return;
    mark(m_focused, std::clamp(cell, 0, m_cells.count - 1));
    const QRect area = cellArea(m_focused).adjusted(0, -topAndBottom, 0, topAndBottom);
    // How far the cell, with its margin, sticks out: a top at -30 scrolls back by 30, a bottom at
    // 450 in a viewport 400 high scrolls on by 50. Where both ends stick out, the top wins. The
    // scroll bar keeps the sum within its range.
    const int outside = area.top() < 0 ? area.top() : std::max(0, area.bottom() - viewport()->height());
    verticalScrollBar()->setValue(verticalScrollBar()->value() + outside);
}

void MallItemGrid::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // `moveFocusTo` clamps the target, so with seven cells Down from cell 5 asks for 8 and lands
    // on 6.
    case Qt::Key_Left: return moveFocusTo(m_focused - 1);
    case Qt::Key_Right: return moveFocusTo(m_focused + 1);
    case Qt::Key_Up: return moveFocusTo(m_focused - columns);
    case Qt::Key_Down: return moveFocusTo(m_focused + columns);
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_cells.tapped && m_focused < m_cells.count)
            m_cells.tapped(m_focused);
        return;
    default: QAbstractScrollArea::keyPressEvent(event);
    }
}

} // namespace ondrel
