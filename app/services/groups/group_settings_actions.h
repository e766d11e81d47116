#pragma once

#include "core/common/json.h"
#include "core/common/task.h"
#include "core/database/entities.h"
#include "services/account/account_memory.h"
#include "services/api/group_api_service.h"

#include <functional>

namespace ondrel {

class Db;

/// What the settings page of a group last showed, so that it opens again at once.
struct GroupSettingsMemory {
    /// The group's information as the page holds it.
    Json info;
    /// In the member order.
    QList<GroupMemberEntity> members;
    QString notice;
    /// 0 when unknown.
    int count = 0;
};

AccountMemory<GroupSettingsMemory>& groupSettingsMemory();

/// What the settings page of a group changes. Each change runs to its end when the page has closed, stores what the
/// server took, and fails with the error to show. `groupId` is bare; `held` is the page's group information, sent as
/// the group the server described only when it came from the server.
class GroupSettingsActions : public AccountBound {
public:
    static GroupSettingsActions& instance();

    /// The group as the server describes it now, stored, and its name and avatar taken by its conversation, even when
    /// the page that asked has gone. Throws the server's refusal, or what kept it from answering.
    Task<Json> fetchGroup(QString groupId);
    /// The group as the server describes it: `held` when it came from there, else fetched now.
    Task<Json> serverGroup(QString groupId, Json held);

    /// On the server, then in the group's conversation.
    Task<> setTop(QString groupId, bool on);
    Task<> setDnd(QString groupId, bool on);
    /// Only the name changes in the stored group and its conversation.
    Task<> rename(QString groupId, QString name, Json held);
    /// The account's own remark for the group; empty clears it.
    Task<> setRemark(QString groupId, QString remark, Json held);
    /// The account's own nickname in the group.
    Task<> setMyNickname(QString groupId, QString nickname, Json held);
    /// On this device only.
    Task<> clearHistory(QString groupId);
    /// Quits, or dissolves as the owner: the group leaves the lists and its conversation goes.
    Task<> leave(QString groupId, bool dissolve);
    /// Applies with `reason` when the group wants approval, else joins at once. True when the account is in.
    Task<bool> join(QString groupId, bool needsApproval, QString reason);
    /// The member tiers that the account may raise a group to.
    static Task<QJsonArray> upgradeTiers();
    Task<> upgrade(QString groupId, int memberLevel);
    /// The avatar that the server has for a member now, kept for the friend and in every group; empty when it has
    /// none. A failed lookup throws.
    Task<QString> lookUpAvatar(QString memberId);
    /// The group's whole member list again, in place of the stored one.
    Task<> replaceMembers(QString groupId);

private:
    /// Sends `changes` with the rest of the group as the server has it; then, while the account that sent them is
    /// signed in, `save` writes them into its store.
    Task<> changeGroup(QString groupId, Json held, GroupApiService::GroupChanges changes,
                       std::function<void(Db& db, const QString& owner)> save);
};

/// The avatar that a member's viewer shows: an address as it is, else the generated picture seeded with the text,
/// or with `memberId` when there is none.
QString viewableAvatar(const QString& avatar, const QString& memberId);

} // namespace ondrel
