#pragma once

#include "core/common/json.h"
#include "core/database/entities.h"

namespace ondrel {

/// The first of the texts that is not empty.
QString firstFilled(std::initializer_list<QString> texts);

/// The remark, else the shown name, else the plain one.
QString displayName(const FriendEntity& row);
QString displayName(const GroupSummaryEntity& row);
/// "vip", "svip" or "zhizunvip"; empty for any other level.
QString vipBadgeOf(int vipStatus);
/// The profile inside an answer that wraps it in "data", "user" or "friend".
Json unwrappedProfile(Json answer);

} // namespace ondrel
