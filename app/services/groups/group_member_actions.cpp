/*
 * Checks a change to a group's members or rules, sends it to the server and repeats it in the
 * store for the values handled here. The checks throw before anything is sent, and a server call
 * that throws leaves the store as it was. Rules are chosen by a text key: two have server calls of
 * their own, the others go through a table that leads from the key to a field of the settings
 * structure. The class keeps no fields, so the actions share only the signed-in account and the
 * store.
 */
#include "services/groups/group_member_actions.h"

#include "core/common/error.h"
#include "core/common/process_wide.h"
#include "core/database/app_database.h"
#include "core/database/group_member_store.h"
#include "core/database/group_store.h"
#include "services/account/account_providers.h"
#include "services/api/group_api_service.h"

namespace ondrel {

namespace {

using Settings = GroupApiService::GroupSettings;

// Pointers to members let setRule fill a field that is named only at run time. A further rule of
// this kind needs a row here, or its key ends as an error. The map is built at the first call and
// shared after that.
const std::map<QString, std::optional<bool> Settings::*>& settingKeys()
{
    static const std::map<QString, std::optional<bool> Settings::*> keys{
        {"isAllowInvite", &Settings::isAllowInvite},
        {"isAllowShareCard", &Settings::isAllowShareCard},
        {"isApply", &Settings::isApply},
        {"isForbidForward", &Settings::isForbidForward},
        {"isForbidSave", &Settings::isForbidSave},
        {"isForbidCollect", &Settings::isForbidCollect},
        {"isForbidViewMembers", &Settings::isForbidViewMembers},
        {"isForbidAddFriend", &Settings::isForbidAddFriend},
        {"isCloseMemberChangeNotice", &Settings::isCloseMemberChangeNotice},
        {"isAllowSearchGroup", &Settings::isAllowSearchGroup},
        {"isAllowSendLink", &Settings::isAllowSendLink},
    };
    return keys;
}

// Each action calls this first, so the error reaches whoever awaits the task before a request is
// made.
void needGroup(const QString& groupId)
{
    if (groupId.isEmpty())
        throw Error("缺少群聊ID");
}

void needMembers(const QStringList& userIds)
{
    if (userIds.isEmpty())
        throw Error("未选择成员");
}

} // namespace

GroupMemberActions& GroupMemberActions::instance()
{
    static ProcessWide<GroupMemberActions> one;
    return one.get();
}

Task<> GroupMemberActions::addManagers(QString groupId, QStringList userIds)
{
    needGroup(groupId);
    needMembers(userIds);
    co_await GroupApiService::addManagers(groupId, userIds);
}

Task<> GroupMemberActions::removeManager(QString groupId, QString userId)
{
    needGroup(groupId);
    needMembers({userId});
    co_await GroupApiService::removeManagers(groupId, {userId});
}

Task<> GroupMemberActions::invite(QString groupId, QStringList friendIds)
{
    needGroup(groupId);
    QStringList usable;
    // Zero is dropped as well as text that is no number: of "12", "0" and "abc" only "12" is
    // invited.
    for (const QString& id : friendIds)
        if (parseInteger(id).value_or(0) != 0)
            usable.append(id);
    // Tested after the filter, so a list of nothing but unusable ids fails like an empty one.
    if (usable.isEmpty())
        throw Error("没有可邀请的好友");
    co_await GroupApiService::inviteMembers(usable, groupId);
}

Task<> GroupMemberActions::remove(QString groupId, QStringList userIds)
{
    needGroup(groupId);
    needMembers(userIds);
    // Read before the request, so the rows are deleted for the account that asked, even if another
    // signs in during the wait.
    const QString owner = currentUserId();
    co_await GroupApiService::removeMembers(groupId, userIds);
    if (!owner.isEmpty())
        co_await db().write(store::deleteGroupMembers, owner, groupId, userIds);
}

Task<> GroupMemberActions::setMuted(QString groupId, QStringList userIds, bool isMuted)
{
    needGroup(groupId);
    needMembers(userIds);
    const QString owner = currentUserId();
    co_await GroupApiService::setMembersMuted(groupId, isMuted, userIds);
    // All members are changed in one job. It captures copies, so it does not depend on the
    // variables of this function.
    if (!owner.isEmpty())
        co_await db().write([=](Db& db) {
            for (const QString& userId : userIds)
                store::updateGroupMemberMuted(db, owner, groupId, userId, isMuted);
        });
}

// Nothing is written to the store here, and an empty nickname is passed on as it is.
Task<> GroupMemberActions::setNickname(QString groupId, QString userId, QString nickname)
{
    needGroup(groupId);
    co_await GroupApiService::updateMemberRemarkNickName(groupId, userId, nickname);
}

Task<> GroupMemberActions::setRule(QString groupId, QString key, bool value)
{
    needGroup(groupId);
    const QString owner = currentUserId();
    // These two have their own calls and are therefore not in the table.
    if (key == u"isAllMuted") {
        co_await GroupApiService::setAllMuted(groupId, value);
    } else if (key == u"isForbidModifyNick") {
        co_await GroupApiService::setNickModifySwitch(groupId, value);
    } else {
        // An unknown key throws before anything is sent or stored.
        const auto setting = settingKeys().find(key);
        if (setting == settingKeys().end())
            throw Error("未知的群设置: " + key);
        // Just one field gets a value and the others stay absent. For "isApply" with false, the
        // request carries isApply = false, which differs from not naming it.
        Settings settings;
        settings.*(setting->second) = value;
        co_await GroupApiService::updateGroupSetting(groupId, settings);
    }
    // Only these three are read from the stored row before the group is fetched again.
    if (owner.isEmpty())
        co_return;
    if (key == u"isAllMuted")
        co_await db().write(store::updateGroupAllMuted, owner, groupId, value);
    else if (key == u"isAllowInvite")
        co_await db().write(store::updateGroupAllowInvite, owner, groupId, value);
    else if (key == u"isAllowShareCard")
        co_await db().write(store::updateGroupAllowShareCard, owner, groupId, value);
}

} // namespace ondrel
