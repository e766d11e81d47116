#pragma once

#include "core/database/entities.h"

namespace ondrel {

/// The owner first, then the managers, then everyone else; within each rank by id compared as text, so that "10"
/// comes before "9". With no owner id nobody ranks first. Stable: equal ids keep their order.
void sortMembers(QList<GroupMemberEntity>& members, const QString& ownerId);

/// The remark, else the shown name, else "成员".
QString memberName(const GroupMemberEntity& member);

} // namespace ondrel
