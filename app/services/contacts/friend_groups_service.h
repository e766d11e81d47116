#pragma once

#include "core/common/task.h"
#include "services/account/account_bound.h"

namespace ondrel {

/// The account's friend groups. Each change runs to its end when its page has closed, and fails with the error to show.
class FriendGroupsService : public AccountBound {
public:
    static FriendGroupsService& instance();

    /// On the server, then in the store, where its friends fall back to no group. Nothing is stored when it fails.
    Task<> deleteGroup(qint64 groupId);
};

} // namespace ondrel
