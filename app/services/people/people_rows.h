#pragma once

#include "core/database/entities.h"
#include "core/people/group.h"
#include "core/people/profile.h"

// The one reading of the store's rows as people and groups.

namespace ondrel {

Profile profileOf(const FriendEntity& row);
Profile profileOf(const UserEntity& row);
/// A member as the group shows them: the account's remark for them, else their name in the group.
Profile profileOf(const GroupMemberEntity& row);
Profile profileOf(const BlacklistEntity& row);

/// `me` is the account's own member row, when stored; `ownId` the account.
Group groupOf(const GroupSummaryEntity& row, const std::optional<GroupMemberEntity>& me = std::nullopt,
              const QString& ownId = {});

} // namespace ondrel
