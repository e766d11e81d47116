#pragma once

#include "core/database/entities.h"

namespace ondrel {

/// The owner first, then the managers, then everyone else; within each rank by id compared as text, so that "10"
/// comes before "9". With no owner id nobody ranks first. Stable: equal ids keep their order.
void sortMembers(QList<GroupMemberEntity>& members, const QString& ownerId);

/// The first `count` of `members` in that order, at the cost of a partial sort.
QList<GroupMemberEntity> firstMembers(QList<GroupMemberEntity> members, const QString& ownerId, qsizetype count);

/// The remark, else the shown name, else "成员".
QString memberName(const GroupMemberEntity& member);

} // namespace ondrel
