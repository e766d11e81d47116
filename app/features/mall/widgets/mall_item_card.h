#pragma once

#include "shared/kit/painted_parts.h"

#include <QRectF>

#include <functional>

class QPainter;
class QWidget;

namespace ondrel {

/// Draws what an item looks like into its area; `host` is the widget being painted, as for `paintImage`.
using MallPreview = std::function<void(QPainter&, const QRectF&, QWidget* host)>;

/// One item for sale, as a cell of `MallItemGrid` paints it: the preview on a ringed card, the name, and the price
/// with two decimals.
struct MallItemCard {
    QString title;
    double price = 0;
    MallPreview preview;

    /// Where the preview goes within a cell.
    static QRectF previewArea(const QRectF& cell);

    void paint(QPainter& painter, const QRectF& cell, QWidget* host, bool hovered) const;
    QList<PaintedPart> parts(const QRect& cell) const;
};

} // namespace ondrel
