#pragma once

#include "core/database/entities.h"

#include <QList>
#include <QString>

// What the remark editor, the friend-group pages and the friend selector decide, without widgets.

namespace ondrel {

/// What the remark editor starts with when its opener gives no text.
inline constexpr char16_t defaultRemarkText[] = u"翎友";
/// In perceived characters in the field, and in UTF-16 units when it is saved.
inline constexpr int remarkLimit = 20;

/// The trimmed remark, blank included; none when it is too long to save.
std::optional<QString> acceptedRemark(const QString& typed);

/// The friends of one friend group, and those who can be added to it, in the order given.
struct GroupMembership {
    QList<FriendEntity> members;
    QList<FriendEntity> candidates;
};
/// A friend whose group is absent is never a member, even of group 0.
GroupMembership membershipOf(const QList<FriendEntity>& friends, qint64 groupId);

/// "管理分组: " and the group's name.
QString manageTitle(const QList<FriendGroupEntity>& groups, qint64 groupId);

/// The group whose row is ticked for the friend: 0 stands for the default group, which holds a friend that is not
/// stored, has no group or names a group that is gone.
qint64 tickedGroupOf(const std::optional<FriendEntity>& friendRow, const QList<FriendGroupEntity>& groups);

/// Whether a friend who is not deleted has the filter in his shown name or his id, in any case. The filter is taken as
/// typed.
bool passesFilter(const FriendEntity& friendRow, const QString& filter);

} // namespace ondrel
