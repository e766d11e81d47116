/*
 * Paints the rows of a contacts list and tells how tall each is and which texts lie where. The
 * avatar frame and the selection are not stored in the rows: tileOf adds their current values to a
 * copy of the row's tile. Painting and partsOf both go through it, so the parts reported match
 * what is drawn. A change of frame or selection therefore needs no new items, only a repaint of
 * the viewport.
 */
#include "features/contacts/contacts_list.h"

#include "services/images/user_avatar_frame_helper.h"
#include "shared/kit/paint.h"
#include "shared/navigation/responsive_util.h"
#include "shared/providers/shell_providers.h"

namespace ondrel {

namespace {

constexpr char loadMoreText[] = "点击加载更多好友";
constexpr int loadMoreHeight = 48;
constexpr TextStyle loadMoreStyle{13, colors::primary, QFont::Medium};

QRect loadMoreArea(const QRect& row)
{
    // The extra 22 pixels hold the 18 pixel arrow and a gap of about 4 between it and the text.
    const QSize size(textWidth(loadMoreText, loadMoreStyle) + 22, lineHeight(loadMoreStyle));
    return centeredIn(row, size).toAlignedRect();
}

} // namespace

ContactsList::ContactsList(const QString& name) : ItemList(name)
{
    viewport()->setCursor(Qt::PointingHandCursor);
    UserAvatarFrameHelper::addListener(this, [this] { viewport()->update(); });
    selectedContactIdProvider().listen(this, [this] { viewport()->update(); });
}

int ContactsList::heightOf(const ContactsRow& row) const
{
    switch (row.kind) {
    case ContactsRow::Kind::Header: return FolderHeader::height();
    case ContactsRow::Kind::LoadMore: return loadMoreHeight;
    case ContactsRow::Kind::Person:
    case ContactsRow::Kind::Group: return row.tile.height();
    }
    return 0;
}

ContactTile ContactsList::tileOf(const ContactsRow& row) const
{
    ContactTile tile = row.tile;
    if (row.kind == ContactsRow::Kind::Person)
        tile.frame = UserAvatarFrameHelper::getAccessory(row.id);
    // Only the desktop layout opens a page beside the list, so elsewhere no row is highlighted,
    // even while an id is selected.
    tile.isSelected = ResponsiveUtil::isDesktop() && selectedContactIdProvider().get() == selectionIdOf(row);
    return tile;
}

void ContactsList::paintItem(QPainter& painter, const ContactsRow& row, const RowState& state)
{
    switch (row.kind) {
    case ContactsRow::Kind::Header: return row.header.paint(painter, state);
    case ContactsRow::Kind::LoadMore: {
        paintRowBackground(painter, state);
        const QRect area = loadMoreArea(state.area);
        paintText(painter, area, loadMoreText, loadMoreStyle);
        // right() is the last pixel inside the area, so starting 17 before it makes the 18 pixel
        // arrow end exactly there.
        paintIcon(painter, QRect(area.right() - 17, area.top(), 18, area.height()), "keyboard_arrow_down",
                  colors::primary);
        return;
    }
    // The paint does not wait for the fetch: the tile is drawn with what is known now, and the
    // helper's listener from the constructor repaints later.
    case ContactsRow::Kind::Person:
        // Frames are learnt for the rows that are seen.
        if (UserAvatarFrameHelper::getAccessory(row.id).isEmpty())
            UserAvatarFrameHelper::fetchAndCacheAccessory(row.id);
        [[fallthrough]];
    case ContactsRow::Kind::Group: return tileOf(row).paint(painter, state, viewport());
    }
}

QList<PaintedPart> ContactsList::partsOf(const ContactsRow& row, const QRect& area) const
{
    switch (row.kind) {
    case ContactsRow::Kind::Header: {
        QList<PaintedPart> parts{{row.header.title, area}};
        if (const QString count = row.header.countText(); !count.isEmpty())
            parts.append({count, area});
        return parts;
    }
    case ContactsRow::Kind::LoadMore: return {{loadMoreText, loadMoreArea(area)}};
    case ContactsRow::Kind::Person:
    case ContactsRow::Kind::Group: return tileOf(row).parts(area);
    }
    return {};
}

} // namespace ondrel
