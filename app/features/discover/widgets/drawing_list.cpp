/*
 * Holds the drawings by row key and hands them out through `drawingOf`, which calls `m_draw` when
 * the entry is empty or its width or revision no longer matches. Pieces are kept in row
 * coordinates, so painting and naming shift them to the row's place while hit-testing shifts the
 * point instead. Taps and long presses both go through `pieceAt`.
 */
#include "features/discover/widgets/drawing_list.h"

namespace ondrel {

DrawingList::DrawingList(const QString& name, Draw draw) : ItemList(name), m_draw(std::move(draw)) {}

void DrawingList::forgetLayouts()
{
    // The entries must go before `setItems`, or measuring the same rows again would find the old
    // layouts still matching.
    m_laid.clear();
    setItems(items());
}

const Drawing& DrawingList::drawingOf(const DrawnRow& row) const
{
    const int width = viewport()->width();
    Laid& laid = m_laid[row.key];
    // A drawing without pieces counts as not laid out, so an empty row is drawn anew at each call.
    if (laid.width != width || laid.revision != row.revision || laid.drawing.pieces.empty()) {
        laid = {width, row.revision, m_draw(row.key, width)};
        // Rows that have gone take their layouts with them.
        if (m_laid.size() > size_t(items().size()) * 2 + 16)
            std::erase_if(m_laid, [this](const auto& entry) {
                return std::ranges::find(items(), entry.first, &DrawnRow::key) == items().end();
            });
    }
    // Looked up again because the sweep drops the entry of a row that is no longer in `items()`,
    // and `laid` would then dangle.
    return m_laid[row.key].drawing;
}

int DrawingList::heightOf(const DrawnRow& row) const
{
    return drawingOf(row).size.height();
}

void DrawingList::paintItem(QPainter& painter, const DrawnRow& row, const RowState& state)
{
    const PainterSaver saver(painter);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    for (const Piece& piece : drawingOf(row).pieces) {
        const QRect at = piece.area.translated(state.area.topLeft());
        if (piece.paint && isExposed(painter, at.adjusted(-8, -8, 8, 8)))
            piece.paint(painter, at);
    }
}

QList<PaintedPart> DrawingList::partsOf(const DrawnRow& row, const QRect& area) const
{
    QList<PaintedPart> parts;
    for (const Piece& piece : drawingOf(row).pieces)
        if (!piece.label.isEmpty())
            parts.append({piece.label, piece.area.translated(area.topLeft())});
    return parts;
}

const Piece* DrawingList::pieceAt(const DrawnRow& row, QPoint place, Piece::Handler Piece::* handler,
                                  QPoint& inRow) const
{
    const int index = rowAt(place);
    if (index < 0)
        return nullptr;
    inRow = place - rowArea(index).topLeft();
    // Pieces are painted in order, so the last match is the one on top.
    const Piece* topmost = nullptr;
    for (const Piece& piece : drawingOf(row).pieces)
        if (piece.*handler && piece.area.contains(inRow))
            topmost = &piece;
    return topmost;
}

void DrawingList::tapped(const DrawnRow& row, QPoint place)
{
    QPoint inRow;
    // The handler may change the list, and with it the drawing.
    if (const Piece* piece = pieceAt(row, place, &Piece::onTap, inRow))
        Piece::Handler(piece->onTap)(inRow);
    else if (tappedElsewhere)
        tappedElsewhere();
}

void DrawingList::longPressed(const DrawnRow& row, QPoint place)
{
    QPoint inRow;
    if (const Piece* piece = pieceAt(row, place, &Piece::onLongPress, inRow))
        Piece::Handler(piece->onLongPress)(inRow);
}

} // namespace ondrel
