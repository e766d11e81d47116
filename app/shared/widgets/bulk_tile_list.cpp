#include "shared/widgets/bulk_tile_list.h"

#include "services/images/user_avatar_frame_helper.h"

namespace ondrel {

namespace {

/// As far in from the row's ends as the tile's own padding.
constexpr int dividerInset = 16;

QList<RowControl> controlsOf(const QString& pill)
{
    if (pill.isEmpty())
        return {};
    return {{pill, RowControl::Kind::accent, colors::primary}};
}

} // namespace

QStringList idsOf(const QList<BulkRow>& rows)
{
    QStringList ids;
    ids.reserve(rows.size());
    for (const BulkRow& row : rows)
        ids.append(row.id);
    return ids;
}

BulkRow personRow(const QString& id, const Profile& person, const QString& name)
{
    ContactTile tile = ContactTile::of(person);
    tile.name = name;
    if (!tile.avatar.startsWith("http")) {
        tile.avatar.clear();
        tile.symbol = "person";
    }
    return {id, tile};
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
    tile.selectable = pill.isEmpty();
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
    QList<RowControl> controls = controlsOf(pill);
    const QRect area = placeControls(controls, state.area);
    paintContactRowBackground(painter, state, false);
    // The line under a row runs under its pill too.
    if (area != state.area && std::exchange(tile.divider, false))
        painter.fillRect(
            QRect(state.area.left() + dividerInset, state.area.bottom(), state.area.width() - 2 * dividerInset, 1),
            colors::divider.get());
    tile.paint(painter, {area}, viewport());
    paintControls(painter, controls, viewport());
}

QList<PaintedPart> BulkTileList::partsOf(const BulkRow& row, const QRect& area) const
{
    QList<RowControl> controls = controlsOf(pill);
    QList<PaintedPart> parts = tileOf(row).parts(placeControls(controls, area));
    for (const RowControl& control : controls)
        parts.append({control.label, control.area});
    return parts;
}

void BulkTileList::tapped(const BulkRow& row, QPoint)
{
    const auto& handler = pill.isEmpty() ? onToggle : onOpen;
    if (handler)
        handler(row.id);
}

} // namespace ondrel
