#pragma once

#include "core/common/json.h"
#include "core/common/task.h"
#include "services/account/account_bound.h"

namespace ondrel {

/// What the owner and the managers do to a group's members and rules. Each change is made on the server, then in the
/// store where it has a local effect; it runs to its end when its page has closed, and fails with the error to show.
/// A change that would send nothing fails with its reason and changes nothing.
class GroupMemberActions : public AccountBound {
public:
    static GroupMemberActions& instance();

    Task<> addManagers(QString groupId, QStringList userIds);
    Task<> removeManager(QString groupId, QString userId);
    /// The ids that are no number are left out.
    Task<> invite(QString groupId, QStringList friendIds);
    Task<> remove(QString groupId, QStringList userIds);
    Task<> setMuted(QString groupId, QStringList userIds, bool isMuted);
    Task<> setNickname(QString groupId, QString userId, QString nickname);
    /// One rule of the group by its key in the group object: "isAllMuted", "isForbidModifyNick" or a key of
    /// `GroupApiService::GroupSettings`.
    Task<> setRule(QString groupId, QString key, bool value);
};

} // namespace ondrel
