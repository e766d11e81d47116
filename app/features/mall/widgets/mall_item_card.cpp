/*
 * Paints one item for sale into a cell and reports the same cell as named parts. The layout starts
 * from `previewArea`: the two text lines keep their height at the bottom, the preview takes what
 * is left, and the title and price areas hang below its edge. `paint` draws from back to front and
 * skips whatever the painter has no exposed area for, which keeps the frames of an animated
 * preview cheap.
 */
#include "features/mall/widgets/mall_item_card.h"

#include "features/mall/widgets/mall_prices.h"
#include "shared/kit/paint.h"
#include "shared/theme/palette.h"

namespace ondrel {

namespace {

constexpr double radius = 14;
constexpr double ring = 1.5;
constexpr TextStyle titleStyle{13, colors::text, QFont::Bold};
constexpr TextStyle priceStyle{12, palette::mallItemCard::price, QFont::Bold};

QRectF titleArea(const QRectF& cell)
{
    return {cell.left(), MallItemCard::previewArea(cell).bottom() + 8, cell.width(), double(lineHeight(titleStyle))};
}

QRectF priceArea(const QRectF& cell)
{
    return {cell.left(), titleArea(cell).bottom() + 2, cell.width(), double(lineHeight(priceStyle))};
}

} // namespace

QRectF MallItemCard::previewArea(const QRectF& cell)
{
    // The 8 and the 2 are the gaps that `titleArea` and `priceArea` add, so they must change
    // together or the price no longer ends at the bottom of the cell. A cell lower than its texts
    // gets a preview of height 0, not a negative one.
    const double texts = 8 + lineHeight(titleStyle) + 2 + lineHeight(priceStyle);
    return {cell.topLeft(), QSizeF(cell.width(), std::max(0.0, cell.height() - texts))};
}

void MallItemCard::paint(QPainter& painter, const QRectF& cell, QWidget* host, bool hovered) const
{
    using namespace palette::mallItemCard;
    const QRectF box = previewArea(cell);
    if (isExposed(painter, box)) {
        fillRounded(painter, box, radius, colors::card.get());
        if (hovered)
            fillRounded(painter, box, radius, colors::hover.get());
        // An animated preview repaints only its middle, which the ring does not reach.
        const auto band = [&](QPointF topLeft, QSizeF size) { return isExposed(painter, QRectF(topLeft, size)); };
        // Four strips, each 14 deep, along the edges: the ring and its rounded corners lie wholly
        // within them.
        if (band(box.topLeft(), {box.width(), radius}) ||
            band({box.left(), box.bottom() - radius}, {box.width(), radius}) ||
            band(box.topLeft(), {radius, box.height()}) ||
            band({box.right() - radius, box.top()}, {radius, box.height()})) {
            QLinearGradient fade(box.topLeft(), box.bottomLeft());
            fade.setColorAt(0, ringTop.get());
            fade.setColorAt(1, Qt::transparent);
            const PainterSaver saver(painter);
            painter.setPen(QPen(QBrush(fade), ring));
            painter.setBrush(Qt::NoBrush);
            // A pen paints half its width to each side of the path. Moving the path in by 0.75
            // keeps the stroke inside the box, and the radius shrinks alike, to 13.25, so that the
            // curve follows the card's corner.
            const QRectF line = box.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2);
            painter.drawRoundedRect(line, radius - ring / 2, radius - ring / 2);
        }
        // Previews lie well inside the card, so they need no clip of their own.
        if (preview)
            preview(painter, box, host);
    }
    if (isExposed(painter, titleArea(cell).united(priceArea(cell)))) {
        paintText(painter, titleArea(cell), title, titleStyle);
        paintText(painter, priceArea(cell), mallPrices::withCents(price), priceStyle);
    }
}

QList<PaintedPart> MallItemCard::parts(const QRect& cell) const
{
    // The first part names the whole cell, so an empty title is replaced here, though `paint`
    // draws it as it is.
    return {{title.isEmpty() ? QString("装扮") : title, cell},
            {mallPrices::withCents(price), priceArea(cell).toRect()}};
}

} // namespace ondrel
