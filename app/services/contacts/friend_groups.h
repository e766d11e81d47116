#pragma once

#include "core/common/json.h"
#include "core/common/task.h"
#include "core/database/entities.h"
#include "services/account/account_bound.h"

namespace ondrel {

/// The row that the server's answer to a creation describes; none when it names no usable id.
std::optional<FriendGroupEntity> createdFriendGroup(const QString& owner, const Json& answer, const QString& typedName);

/// The account's friend groups and who is in them. Each change is made on the server, then in the store, runs to its
/// end when its page has closed, and fails with the error to show.
class FriendGroupService : public AccountBound {
public:
    static FriendGroupService& instance();

    /// Without a group the friends return to the default group.
    Task<> moveFriends(QStringList friendIds, std::optional<qint64> groupId);
    /// The group as stored. None when the answer named no usable id: then only fetching the friend data shows it. An
    /// answer that is none fails.
    Task<std::optional<FriendGroupEntity>> create(QString name);
    /// Its friends return to the default group.
    Task<> remove(qint64 groupId);
};

} // namespace ondrel
