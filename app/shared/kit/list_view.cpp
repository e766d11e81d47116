/*
 * Turns row heights into a table of tops, `m_tops`, by which painting, hit-testing and scrolling
 * find their rows. A change of rows, size or theme therefore has to pass through `measure()`
 * before rows are looked up again. The hovered, pressed and keyboard rows are indices, -1 for
 * none, which the input handlers move through `mark()`. Jumps and wheel notches drive `m_glide`,
 * whose callback sets the scroll bar; the bar's change then arrives in `scrollContentsBy()`, which
 * repaints.
 */
#include "shared/kit/list_view.h"

#include "shared/kit/gestures.h"
#include "shared/kit/paint.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace ondrel {

void paintRowBackground(QPainter& painter, const RowState& row, bool selected)
{
    // One pixel off the top and bottom leaves two between the shades of neighbouring rows.
    const QRect area = row.area.adjusted(6, 1, -6, -1);
    if (selected || row.hovered || row.pressed)
        fillRounded(painter, area, 10, selected ? colors::selected : row.pressed ? colors::pressed : colors::hover);
    if (row.focused)
        strokeRounded(painter, area, 10, colors::primary.faded(0.8), 1.5);
}

ListView::ListView(const QString& name)
    : m_glide(this, 0, [this] { verticalScrollBar()->setValue(qRound(m_glide.value())); })
{
    setAccessibleName(name);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab gives the list the keyboard; a click does not take it from another widget.
    setFocusPolicy(Qt::TabFocus);
    verticalScrollBar()->setSingleStep(36);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);
    onLongPress(viewport(), [this](QPoint place) {
        if (const int row = rowAt(place); row >= 0)
            rowLongPressed(row, place);
    });
    Theme::revision().listen(this, [this] { measure(); });
}

// Leaves `m_tops` one longer than the row count: heights 40 and 60 give {0, 40, 100}. The tops
// must be complete before the range is set, since a shrinking range can move the bar and so run
// `scrollContentsBy()`, which looks rows up in them.
void ListView::measure()
{
    m_tops.assign(1, 0);
    for (int row = 0, count = rowCount(); row < count; ++row)
        m_tops.push_back(m_tops.back() + rowHeight(row));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, std::max(0, m_tops.back() - viewport()->height()));
    viewport()->update();
}

void ListView::changeRows(const std::function<std::function<int(int)>()>& change)
{
    // The view moves by the median shift of its first rows, so one row that jumps away does not drag it along.
    const int offset = verticalScrollBar()->value();
    const auto [first, end] = rowsWithin(viewport()->rect());
    // Copied because `measure()` overwrites the tops, which the shifts below are reckoned from.
    const std::vector<int> oldTops = m_tops;
    const auto newIndexOf = change();
    // `newIndexOf` expects an index among the old rows, so -1 must not reach it.
    for (int* marked : {&m_pressed, &m_focused})
        *marked = *marked < 0 ? -1 : newIndexOf(*marked);
    measure();

    std::vector<int> shifts;
    // At the very top nothing is made up for, so rows put in above come into view. Further down,
    // shifts of 0, 60, 60, 60 and 500 move the view by 60.
    for (int row = first; offset > 0 && row < std::min(end, first + 5); ++row)
        if (const int now = newIndexOf(row); now >= 0)
            shifts.push_back(m_tops[now] - oldTops[row]);
    std::ranges::sort(shifts);
    if (!shifts.empty() && shifts[shifts.size() / 2] != 0)
        m_glide.jumpTo(offset + shifts[shifts.size() / 2]);
    if (m_hovered >= rowCount())
        m_hovered = -1;
}

// Gives a half-open range by two binary searches: the first row that ends below the area's top,
// and the first that begins below its bottom. With tops {0, 40, 100}, unscrolled, y = 40 gives {1,
// 2}, so a shared edge belongs to the lower row. Past the last row, or without rows, both numbers
// are equal.
std::pair<int, int> ListView::rowsWithin(const QRect& area) const
{
    const int offset = verticalScrollBar()->value();
    const auto first = std::upper_bound(m_tops.begin() + 1, m_tops.end(), offset + area.top());
    const auto end = std::upper_bound(m_tops.begin(), m_tops.end() - 1, offset + area.bottom());
    return {int(first - m_tops.begin()) - 1, int(end - m_tops.begin())};
}

int ListView::rowAt(const QPoint& place) const
{
    const auto [first, end] = rowsWithin(QRect(place, place));
    return first < end && viewport()->rect().contains(place) ? first : -1;
}

QRect ListView::rowArea(int row) const
{
    if (row < 0 || row + 1 >= std::ssize(m_tops))
        return {};
    return {0, m_tops[row] - verticalScrollBar()->value(), viewport()->width(), m_tops[row + 1] - m_tops[row]};
}

// Scrolls no further than needed. In a viewport 300 high, a row from 280 to 320 moves it by 20 and
// a row at -30 by -30. The outer minimum shows the top of a row taller than the viewport.
void ListView::scrollToRow(int row)
{
    const QRect area = rowArea(row);
    const int beyond = std::min(area.top(), std::max(0, area.bottom() + 1 - viewport()->height()));
    m_glide.jumpTo(verticalScrollBar()->value() + beyond);
}

QList<PaintedPart> ListView::paintedParts() const
{
    QList<PaintedPart> parts;
    for (auto [row, end] = rowsWithin(viewport()->rect()); row < end; ++row)
        parts += rowParts(row, rowArea(row));
    return parts;
}

void ListView::mark(int& marked, int row)
{
    if (marked == row)
        return;
    // The old row's area is found from the value that `exchange` hands back; for -1 the area is
    // empty and nothing is repainted.
    viewport()->update(rowArea(std::exchange(marked, row)));
    viewport()->update(rowArea(row));
}

void ListView::cancelPress()
{
    mark(m_pressed, -1);
}

void ListView::paintEvent(QPaintEvent* event)
{
    SmoothPainter painter(viewport());
    paintEachPart(painter, event->region(), [&](const QRegion& part) {
        paintUnderRows(painter);
        for (auto [row, end] = rowsWithin(part.boundingRect()); row < end; ++row) {
            // The bounding rectangle of a part may span rows that the part itself does not touch.
            if (!part.intersects(rowArea(row)))
                continue;
            const PainterSaver saver(painter);
            paintRow(painter, row, {rowArea(row), row == m_hovered, row == m_pressed, row == m_focused && hasFocus()});
        }
    });
}

void ListView::resizeEvent(QResizeEvent*)
{
    measure();
}

void ListView::scrollContentsBy(int, int)
{
    // Scrolling moves rows under a resting pointer without a mouse move, so the hovered row is
    // looked up here.
    m_hovered = viewport()->underMouse() ? rowAt(viewport()->mapFromGlobal(QCursor::pos())) : -1;
    viewport()->update();
}

bool ListView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave)
        mark(m_hovered, -1);
    return QAbstractScrollArea::viewportEvent(event);
}

void ListView::mousePressEvent(QMouseEvent* event)
{
    m_pressPlace = event->pos();
    if (event->button() == Qt::LeftButton)
        mark(m_pressed, rowAt(event->pos()));
}

void ListView::mouseMoveEvent(QMouseEvent* event)
{
    mark(m_hovered, rowAt(event->pos()));
    // Across and down are added: 6 and 6 still make a tap, 8 and 5 do not.
    if ((event->pos() - m_pressPlace).manhattanLength() > 12)
        cancelPress();
}

void ListView::mouseReleaseEvent(QMouseEvent* event)
{
    // Kept before the press is cleared, which comes ahead of the handler because that may change
    // the rows. The tap goes to the row pressed, even when released over another.
    const int row = m_pressed;
    cancelPress();
    if (row >= 0 && viewport()->rect().contains(event->pos()))
        rowTapped(row, event->pos());
}

void ListView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Without rows the clamp's upper bound would be -1, below its lower one. From -1, either arrow
    // lands on row 0.
    if (rowCount() > 0 && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        mark(m_focused, std::clamp(m_focused + (key == Qt::Key_Up ? -1 : 1), 0, rowCount() - 1));
        scrollToRow(m_focused);
    } else if (m_focused >= 0 && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        rowTapped(m_focused, rowArea(m_focused).center());
    } else if (m_focused >= 0 && key == Qt::Key_Menu) {
        rowLongPressed(m_focused, rowArea(m_focused).center());
    } else {
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void ListView::wheelEvent(QWheelEvent* event)
{
    // A touchpad is smooth by itself; the notches of a wheel glide.
    QScrollBar* bar = verticalScrollBar();
    if (event->angleDelta().y() % QWheelEvent::DefaultDeltasPerStep != 0)
        return QAbstractScrollArea::wheelEvent(event);
    // The bar may have been moved by other means, such as dragging; a glide from the old value
    // would leap back.
    if (qRound(m_glide.value()) != bar->value())
        m_glide.jumpTo(bar->value());
    // Counting from the target adds up quick notches: two downwards from 0 aim at 120, then 240,
    // however far the first has got.
    m_glide.animateTo(std::clamp<double>(m_glide.target() - event->angleDelta().y(), 0, bar->maximum()), 160ms);
}

} // namespace ondrel
