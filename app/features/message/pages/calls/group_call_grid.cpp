/*
 * Computes where the cards of a call go, as pure functions of the area and the number of cards.
 */
#include "features/message/pages/calls/group_call_grid.h"

#include <cmath>

namespace ondrel {

namespace {

constexpr double gap = 12;
constexpr double widthPerHeight = 0.8;

} // namespace

int groupGridColumns(int cards)
{
    return cards <= 1 ? 1 : cards <= 4 ? 2 : 3;
}

QList<QRectF> groupGridCells(const QRectF& area, int cards)
{
    QList<QRectF> cells;
    if (cards <= 0 || area.isEmpty())
        return cells;
    const int columns = groupGridColumns(cards);
    // Rounded up: 5 cards in 3 columns need (5 + 2) / 3 = 2 rows.
    const int rows = (cards + columns - 1) / columns;
    const double width = std::max(0.0, (area.width() - gap * (columns - 1)) / columns);
    // The tighter direction decides. Four cards in 400 x 400: the width would allow 242.5, the
    // height only 194, so cells are 155 x 194 and the grid starts 39 from the left.
    const double height = std::min(width / widthPerHeight, std::max(0.0, (area.height() - gap * (rows - 1)) / rows));
    const QSizeF cell(std::floor(height * widthPerHeight), std::floor(height));
    const double left = area.left() + (area.width() - (cell.width() * columns + gap * (columns - 1))) / 2;
    const double top = area.top() + std::floor((area.height() - (cell.height() * rows + gap * (rows - 1))) / 2);
    for (int index = 0; index < cards; ++index) {
        const int row = index / columns;
        const int column = index % columns;
        // An incomplete last row starts at the left like the others.
        cells.append(
            QRectF(QPointF(std::round(left + column * (cell.width() + gap)), top + row * (cell.height() + gap)), cell));
    }
    return cells;
}

} // namespace ondrel
