#pragma once

#include <QList>
#include <QRectF>

namespace ondrel {

/// The grid of a group call's cards: one column for the user alone, two for up to four cards, three beyond.
int groupGridColumns(int cards);

/// The cards' places in `area`, row by row: 12 apart, each 0.8 times as wide as it is high, as large as all fit, the
/// grid centred.
QList<QRectF> groupGridCells(const QRectF& area, int cards);

} // namespace ondrel
