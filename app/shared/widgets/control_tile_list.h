#pragma once

#include "shared/widgets/people/contact_tile.h"

namespace ondrel {

/// What stands at the end of a person's or group's row: a note, a pill button, or the spinner of work on its way.
struct RowControl {
    enum class Kind { note, danger, accent, busy };

    QString label;
    Kind kind = Kind::note;
    ThemeColor color = colors::hint;
    /// What a tap on a button does, in the list's own terms.
    int action = -1;
    /// Where it lies; `placeControls` sets it.
    QRect area;
};

/// Places the controls from the right end of `area`, and gives the room that they leave to the tile.
QRect placeControls(QList<RowControl>& controls, const QRect& area);
void paintControls(QPainter& painter, const QList<RowControl>& controls, QWidget* host);
/// The button under `place`, with some room around it for the pointer.
const RowControl* controlAt(const QList<RowControl>& controls, QPoint place);

/// A painted list of tiles that end in controls, with a line under each row.
template <class Item>
class ControlTileList : public ItemList<Item> {
protected:
    using ItemList<Item>::ItemList;

    /// Both are asked for each paint, so they should be cheap.
    virtual ContactTile tileOf(const Item& item) const = 0;
    virtual QList<RowControl> controlsOf(const Item& item) const = 0;
    virtual void controlTapped(const Item&, const RowControl&) {}
    /// A tap beside the buttons.
    virtual void opened(const Item&, bool /*onAvatar*/) {}

    int heightOf(const Item& item) const override { return tileOf(item).height(); }

    void paintItem(QPainter& painter, const Item& item, const RowState& row) override
    {
        QList<RowControl> controls = controlsOf(item);
        const QRect tile = placeControls(controls, row.area);
        paintContactRowBackground(painter, row, false);
        tileOf(item).paint(painter, {tile}, this->viewport());
        painter.fillRect(QRect(row.area.left() + 16, row.area.bottom(), row.area.width() - 32, 1),
                         colors::divider.get());
        paintControls(painter, controls, this->viewport());
    }

    QList<PaintedPart> partsOf(const Item& item, const QRect& area) const override
    {
        QList<RowControl> controls = controlsOf(item);
        QList<PaintedPart> parts = tileOf(item).parts(placeControls(controls, area));
        for (const RowControl& control : controls)
            parts.append({control.kind == RowControl::Kind::busy ? "处理中" : control.label, control.area});
        return parts;
    }

    void tapped(const Item& item, QPoint place) override
    {
        QList<RowControl> controls = controlsOf(item);
        const QRect tile = placeControls(controls, this->rowArea(this->rowAt(place)));
        if (const RowControl* control = controlAt(controls, place))
            controlTapped(item, *control);
        else
            opened(item, tileOf(item).layOut(tile).avatar.contains(place));
    }
};

} // namespace ondrel
