/*
 * Answers questions about friends and friend groups from the rows passed in, without keeping
 * state. Deleted friends are left out of membership and filtering, and a group id that matches no
 * row falls back to a fixed title or to group 0.
 */
#include "features/contacts/friend_rules.h"

#include "services/people/people_rows.h"

namespace ondrel {

std::optional<QString> acceptedRemark(const QString& typed)
{
    const QString remark = typed.trimmed();
    return remark.size() <= remarkLimit ? std::optional(remark) : std::nullopt;
}

GroupMembership membershipOf(const QList<FriendEntity>& friends, qint64 groupId)
{
    GroupMembership split;
    for (const FriendEntity& row : friends) {
        // An absent group id compares unequal to any number, so such a friend lands among the
        // candidates.
        if (!row.deleted)
            (row.groupId == groupId ? split.members : split.candidates).append(row);
    }
    return split;
}

QString manageTitle(const QList<FriendGroupEntity>& groups, qint64 groupId)
{
    const auto found = std::ranges::find(groups, groupId, &FriendGroupEntity::groupId);
    return "管理分组: " + (found == groups.end() ? QString("未知分组") : found->groupName);
}

qint64 tickedGroupOf(const std::optional<FriendEntity>& friendRow, const QList<FriendGroupEntity>& groups)
{
    // A friend in group 7, with only groups 3 and 5 in the list, gives 0.
    const qint64 groupId = friendRow ? friendRow->groupId.value_or(0) : 0;
    return std::ranges::find(groups, groupId, &FriendGroupEntity::groupId) != groups.end() ? groupId : 0;
}

bool passesFilter(const FriendEntity& friendRow, const QString& filter)
{
    const QString name = profileOf(friendRow).shownName(friendRow.friendId);
    return !friendRow.deleted &&
           (name.contains(filter, Qt::CaseInsensitive) || friendRow.friendId.contains(filter, Qt::CaseInsensitive));
}

} // namespace ondrel
