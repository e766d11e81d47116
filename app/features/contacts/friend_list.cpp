/*
 * Turns stored friends into painted tiles and passes taps on to callbacks that a page may leave
 * unset. Painting a row asks the frame helper for a frame it lacks; the listener added in the
 * constructor repaints the list, and `tileOf` then reads the frame from the helper.
 */
#include "features/contacts/friend_list.h"

#include "features/contacts/contacts_rows.h"
#include "services/images/user_avatar_frame_helper.h"
#include "services/people/people_rows.h"

namespace ondrel {

FriendList::FriendList(const QString& name) : ControlTileList(name)
{
    viewport()->setCursor(Qt::PointingHandCursor);
    UserAvatarFrameHelper::addListener(this, [this] { viewport()->update(); });
}

ContactTile FriendList::tileOf(const FriendEntity& row) const
{
    ContactTile tile = friendTile(row, false);
    tile.frame = UserAvatarFrameHelper::getAccessory(row.friendId);
    // Runs last, so a page can override what was set above, the frame included.
    if (decorate)
        decorate(row, tile);
    return tile;
}

QList<RowControl> FriendList::controlsOf(const FriendEntity& row) const
{
    return controls ? controls(row) : QList<RowControl>();
}

void FriendList::controlTapped(const FriendEntity& row, const RowControl& control)
{
    if (onControl)
        onControl(row, control);
}

void FriendList::opened(const FriendEntity& row, bool)
{
    if (onTap)
        onTap(row);
}

void FriendList::paintItem(QPainter& painter, const FriendEntity& row, const RowState& state)
{
    // The request is repeated at each paint for as long as the helper has no frame for this
    // friend.
    if (!row.friendId.isEmpty() && UserAvatarFrameHelper::getAccessory(row.friendId).isEmpty())
        UserAvatarFrameHelper::fetchAndCacheAccessory(row.friendId);
    ControlTileList::paintItem(painter, row, state);
}

} // namespace ondrel
