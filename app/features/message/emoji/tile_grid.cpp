/*
 * Lays out, paints and scrolls numbered square tiles, and turns mouse and keyboard input into
 * calls to the subclass. Positions are computed from the tile number, the viewport's width and the
 * scroll value, so no tile has a widget or stored geometry. Hover, press and focus are kept as
 * tile numbers, and changing one repaints just the tiles concerned.
 */
#include "features/message/emoji/tile_grid.h"

#include "shared/kit/gestures.h"
#include "shared/kit/paint.h"

#include <QMouseEvent>
#include <QScrollBar>

namespace ondrel {

namespace {

constexpr int margin = 12;
// The highlight and the clickable area reach this far beyond a tile. With a spacing of 10,
// neighbouring halos stay 2 apart.
constexpr QMargins halo(4, 4, 4, 4);
constexpr double haloRadius = 11;

} // namespace

TileGrid::TileGrid(int columns, int spacing) : m_columns(columns), m_spacing(spacing)
{
    setFrameShape(NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A click leaves the caret in the message field.
    setFocusPolicy(Qt::TabFocus);
    verticalScrollBar()->setSingleStep(20);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);
    onLongPress(viewport(), [this](QPoint place) {
        if (const int tile = tileAt(place); tile >= 0)
            tileLongPressed(tile);
    });
}

void TileGrid::setTileCount(int count)
{
    m_count = count;
    // The old numbers may now mean other tiles, so a press under way is dropped and its release
    // taps nothing.
    m_hovered = m_pressed = -1;
    m_focused = std::min(m_focused, count - 1);
    measure();
    viewport()->update();
}

double TileGrid::pitch() const
{
    // A viewport 324 wide with 5 columns and a spacing of 10 gives (324 - 24 + 10) / 5 = 62, hence
    // tiles of 52. The lower bound keeps the side at 1 or more in a narrow viewport.
    return std::max(m_spacing + 1.0, double(viewport()->width() - 2 * margin + m_spacing) / m_columns);
}

QRect TileGrid::tileArea(int tile) const
{
    const int side = int(pitch()) - m_spacing;
    const int row = tile / m_columns;
    // Each position is rounded from the exact pitch, so rounding errors don't add up across a row.
    return {margin + qRound(tile % m_columns * pitch()), margin + qRound(row * pitch()) - verticalScrollBar()->value(),
            side, side};
}

// A half-open range of whole rows, so callers still test each tile. The bottom is extended because
// the halo of the next row begins above its tiles: at a pitch of 62, row 1 starts at 74 but its
// halo at 70.
std::pair<int, int> TileGrid::tilesWithin(const QRect& area) const
{
    const auto rowAt = [this](int y) { return int((y + verticalScrollBar()->value() - margin) / pitch()); };
    return {std::max(0, rowAt(area.top()) * m_columns),
            std::min(m_count, (rowAt(area.bottom() + halo.top()) + 1) * m_columns)};
}

int TileGrid::tileAt(QPoint place) const
{
    for (auto [tile, end] = tilesWithin({place, QSize(1, 1)}); tile < end; ++tile)
        if ((tileArea(tile) + halo).contains(place))
            return tile;
    return -1;
}

void TileGrid::measure()
{
    const int rows = (m_count + m_columns - 1) / m_columns;
    // The last row has no spacing below it: 11 tiles in 5 columns make 3 rows, and 3 * 62 - 10 +
    // 24 = 200.
    const int contentHeight = qRound(rows * pitch()) - m_spacing + 2 * margin;
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

QList<PaintedPart> TileGrid::paintedParts() const
{
    QList<PaintedPart> parts;
    for (auto [tile, end] = tilesWithin(viewport()->rect()); tile < end; ++tile)
        parts.append({tileName(tile), tileArea(tile)});
    return parts;
}

void TileGrid::mark(int& marked, int tile)
{
    if (marked == tile)
        return;
    // Repaints the tile that loses the mark and the one that gains it, halos included.
    for (const int changed : {std::exchange(marked, tile), tile})
        if (changed >= 0)
            viewport()->update(tileArea(changed) + halo);
}

void TileGrid::paintEvent(QPaintEvent* event)
{
    SmoothPainter painter(viewport());
    for (auto [tile, end] = tilesWithin(event->rect()); tile < end; ++tile) {
        const QRect area = tileArea(tile);
        // The rectangle bounds the whole region. When two distant tiles were marked for
        // repainting, this skips those between them.
        if (!event->region().intersects(area + halo))
            continue;
        if (tile == m_hovered)
            fillRounded(painter, area + halo, haloRadius,
                        (tile == m_pressed ? colors::selected : colors::pressed).get());
        if (tile == m_focused && hasFocus())
            strokeRounded(painter, area + halo, haloRadius, colors::primary, 1.5);
        paintTile(painter, tile, area);
    }
}

bool TileGrid::viewportEvent(QEvent* event)
{
    // Scrolling moves the tiles under a resting pointer, so the hover is dropped until the mouse
    // moves again.
    if (event->type() == QEvent::Leave || event->type() == QEvent::Wheel)
        mark(m_hovered, -1);
    return QAbstractScrollArea::viewportEvent(event);
}

void TileGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        mark(m_pressed, tileAt(event->pos()));
}

void TileGrid::mouseMoveEvent(QMouseEvent* event)
{
    mark(m_hovered, tileAt(event->pos()));
    viewport()->setCursor(m_hovered < 0 ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void TileGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const int pressed = m_pressed;
    mark(m_pressed, -1);
    // Sliding off the pressed tile before the release cancels the tap.
    if (pressed >= 0 && pressed == tileAt(event->pos()))
        tileTapped(pressed);
}

void TileGrid::moveFocusTo(int tile)
{
    // Needs at least one tile. Steps beyond either end stop at the first or last one: up from tile
    // 3 in 5 columns gives -2, then 0.
    mark(m_focused, std::clamp(tile, 0, m_count - 1));
    const QRect area = tileArea(m_focused).adjusted(0, -margin, 0, margin);
    // Scrolls just far enough to show the tile with its margin: a negative amount if it is above
    // the view, 0 if it fits.
    const int outside = area.top() < 0 ? area.top() : std::max(0, area.bottom() - viewport()->height());
    verticalScrollBar()->setValue(verticalScrollBar()->value() + outside);
}

void TileGrid::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left: return moveFocusTo(m_focused - 1);
    case Qt::Key_Right: return moveFocusTo(m_focused + 1);
    case Qt::Key_Up: return moveFocusTo(m_focused - m_columns);
    case Qt::Key_Down: return moveFocusTo(m_focused + m_columns);
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: return tileTapped(m_focused);
    // The keyboard's way to what a long press does.
    case Qt::Key_Delete: return tileLongPressed(m_focused);
    default: QAbstractScrollArea::keyPressEvent(event);
    }
}

} // namespace ondrel
