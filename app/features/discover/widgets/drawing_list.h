#pragma once

#include "shared/kit/drawing.h"
#include "shared/kit/list_view.h"

#include <unordered_map>

namespace ondrel {

/// A row of a painted list that is a `Drawing`: the key names it, and a new revision has it laid out again.
struct DrawnRow {
    QString key;
    int revision = 0;
};

/// A painted list whose rows are drawings, each laid out once for each width and revision, and painted, named and
/// hit-tested from that one layout. Only rows that are painted or measured are laid out.
class DrawingList : public ItemList<DrawnRow> {
public:
    using Draw = std::function<Drawing(const QString& key, int width)>;

    DrawingList(const QString& name, Draw draw);

    /// Lays every row out again, as after a change of font scale.
    void forgetLayouts();

    /// A tap that met nothing tappable.
    std::function<void()> tappedElsewhere;

protected:
    QString keyOf(const DrawnRow& row) const override { return row.key; }
    int heightOf(const DrawnRow& row) const override;
    void paintItem(QPainter& painter, const DrawnRow& row, const RowState& state) override;
    QList<PaintedPart> partsOf(const DrawnRow& row, const QRect& area) const override;
    void tapped(const DrawnRow& row, QPoint place) override;
    void longPressed(const DrawnRow& row, QPoint place) override;

private:
    struct Laid {
        int width = 0;
        int revision = 0;
        Drawing drawing;
    };

    const Drawing& drawingOf(const DrawnRow& row) const;
    /// The topmost piece under `place` (in the viewport) that takes `handler`.
    const Piece* pieceAt(const DrawnRow& row, QPoint place, Piece::Handler Piece::* handler, QPoint& inRow) const;

    Draw m_draw;
    mutable std::unordered_map<QString, Laid> m_laid;
};

} // namespace ondrel
