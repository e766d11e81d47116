#include "features/profile/pages/manage_rules.h"

#include "services/people/people_rows.h"

namespace ondrel {

BulkRow managedFriend(const FriendEntity& row)
{
    const Profile person = profileOf(row);
    ContactTile tile = ContactTile::of(person);
    tile.name = person.shownName("用户_" + row.friendId);
    tile.detail = {{"ID: " + person.shownNumber()}};
    return {row.friendId, tile, true};
}

BulkRow managedGroup(const GroupSummaryEntity& row, const QString& ownId)
{
    const Group group = groupOf(row);
    ContactTile tile = ContactTile::of(group);
    tile.name = group.shownName("群聊_" + row.groupId);
    if (row.ownerId == ownId)
        tile.detail = {{"群主", styles::caption.in(colors::primary).bold()}};
    return {row.groupId, tile};
}

ManagedGroups managedGroups(const QList<GroupSummaryEntity>& rows, const QString& ownId)
{
    ManagedGroups groups;
    for (const GroupSummaryEntity& row : rows)
        if (!row.quit)
            (row.ownerId == ownId ? groups.created : groups.joined).append(managedGroup(row, ownId));
    return groups;
}

QList<BulkRow> matching(const QList<BulkRow>& rows, const QString& text)
{
    if (text.trimmed().isEmpty())
        return rows;
    QList<BulkRow> found;
    for (const BulkRow& row : rows)
        if (row.tile.name.contains(text))
            found.append(row);
    return found;
}

} // namespace ondrel
