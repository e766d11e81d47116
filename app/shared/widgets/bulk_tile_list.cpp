#include "shared/widgets/bulk_tile_list.h"

#include "services/images/user_avatar_frame_helper.h"

namespace ondrel {

QStringList idsOf(const QList<BulkRow>& rows)
{
    QStringList ids;
    ids.reserve(rows.size());
    for (const BulkRow& row : rows)
        ids.append(row.id);
    return ids;
}

BulkTileList::BulkTileList(const QString& name) : TileList(name)
{
    viewport()->setCursor(Qt::PointingHandCursor);
    UserAvatarFrameHelper::addListener(this, [this] { viewport()->update(); });
}

int BulkTileList::heightOf(const BulkRow& row) const
{
    // Thousands of rows are measured at each search, and a row has one line or two.
    if (const int revision = Theme::revision().get(); revision != m_measuredAt) {
        m_heights = {ContactTile{}.height(), ContactTile{.detail = {{" "}}}.height()};
        m_measuredAt = revision;
    }
    return m_heights[row.tile.detail.isEmpty() ? 0 : 1];
}

ContactTile BulkTileList::tileOf(const BulkRow& row) const
{
    ContactTile tile = row.tile;
    tile.selectable = true;
    tile.ticked = isTicked && isTicked(row.id);
    return tile;
}

void BulkTileList::paintItem(QPainter& painter, const BulkRow& row, const RowState& state)
{
    ContactTile tile = tileOf(row);
    // Only the painted rows ask for their frames, so that thousands of friends cost a screenful of lookups.
    if (row.wearsFrame && tile.frame.isEmpty()) {
        tile.frame = UserAvatarFrameHelper::getAccessory(row.id);
        if (tile.frame.isEmpty())
            UserAvatarFrameHelper::fetchAndCacheAccessory(row.id);
    }
    paintContactRowBackground(painter, state, false);
    tile.paint(painter, {state.area}, viewport());
}

void BulkTileList::tapped(const BulkRow& row, QPoint)
{
    if (onToggle)
        onToggle(row.id);
}

} // namespace ondrel
