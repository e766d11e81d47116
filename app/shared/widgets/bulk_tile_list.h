#pragma once

#include "shared/widgets/control_tile_list.h"

namespace ondrel {

/// A row of a bulk page: what it shows, without its tick. Its tile has one line or two.
struct BulkRow {
    QString id;
    ContactTile tile;
    /// A person whose frame is looked up by id when the row is painted.
    bool wearsFrame = false;
};

/// The rows' ids, in their order.
QStringList idsOf(const QList<BulkRow>& rows);

/// A person of a clean-up list by `name`: the figure of a person stands in for a picture that is no web address.
BulkRow personRow(const QString& id, const Profile& person, const QString& name);

/// The painted list of a bulk page: each row ticked as its page says; a tap anywhere on it flips it. A list that is
/// only looked at shows a pill in place of the tick, and a tap anywhere on a row opens it.
class BulkTileList : public TileList<BulkRow> {
public:
    explicit BulkTileList(const QString& name);

    std::function<bool(const QString& id)> isTicked;
    std::function<void(const QString& id)> onToggle;
    /// Empty for a list of ticks.
    QString pill;
    std::function<void(const QString& id)> onOpen;

protected:
    QString keyOf(const BulkRow& row) const override { return row.id; }
    int heightOf(const BulkRow& row) const override;
    ContactTile tileOf(const BulkRow& row) const override;
    void paintItem(QPainter& painter, const BulkRow& row, const RowState& state) override;
    QList<PaintedPart> partsOf(const BulkRow& row, const QRect& area) const override;
    void tapped(const BulkRow& row, QPoint) override;

private:
    /// Of a row of one line and of two, at the theme's revision that they were measured at.
    mutable std::array<int, 2> m_heights{};
    mutable int m_measuredAt = -1;
};

} // namespace ondrel
