/*
 * Reads a group for its settings page and carries out what the page offers, from names and
 * switches to leaving and joining. Changes to the group go to the server first; then the stored
 * rows and, for switches and leaving, the remembered page state follow. Only clearing the history
 * is purely local. The name changes share changeGroup, which takes the store update as a function,
 * and the two switches share setSwitch. Actions that write locally read the account before their
 * first wait, so the rows go to the account that began them.
 */
#include "services/groups/group_settings_actions.h"

#include "core/common/process_wide.h"
#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "core/database/group_member_store.h"
#include "core/database/group_store.h"
#include "core/database/message_store.h"
#include "core/database/session_store.h"
#include "core/network/app_env.h"
#include "services/account/account_providers.h"
#include "services/api/group_api_service.h"
#include "services/api/message_api_service.h"
#include "services/auth/auth_api_service.h"
#include "services/message/session_memory_manager.h"
#include "services/people/group_directory.h"
#include "services/sync/sync_service.h"

namespace ondrel {

namespace {

/// Both forms under which a group's conversation may be stored.
QStringList sessionIdsOf(const QString& groupId)
{
    return {SessionIdUtil::ofGroup(groupId), groupId};
}

// Loads, changes and saves the row inside the caller's write job. When the group is not stored,
// the change is not called and no row is created.
void changeSummary(Db& db, const QString& owner, const QString& groupId,
                   const std::function<void(GroupSummaryEntity&)>& change)
{
    if (auto group = store::getGroupSummary(db, owner, groupId)) {
        change(*group);
        store::saveGroupSummary(db, *group);
    }
}

void renameSession(Db& db, const QString& owner, const QString& groupId, const QString& name, const QString& avatar)
{
    // Found by its target, so it does not matter under which of the two id forms the conversation
    // is stored.
    auto session = store::getSessionByTargetId(db, owner, groupId);
    if (!session)
        return;
    // Saves only on a real difference, as fetchGroup comes through here after each successful
    // load. An empty name or avatar means "leave it". Name and title are compared separately, so a
    // title that alone is out of step is corrected too.
    bool changed = false;
    if (!name.isEmpty() && (session->name != name || session->title != name)) {
        session->name = name;
        session->title = name;
        changed = true;
    }
    if (!avatar.isEmpty() && (session->avatar != avatar || session->headImage != avatar)) {
        session->avatar = avatar;
        session->headImage = avatar;
        changed = true;
    }
    if (changed)
        store::saveSession(db, *session);
}

/// The settings page opens again with the switch as it was left, before the store has answered.
void rememberSwitch(const QString& owner, const QString& groupId, const QString& key, bool on)
{
    // This is a copy, which has to be put back for the change to count.
    GroupSettingsMemory memory = groupSettingsMemory().value(groupId);
    // Without a loaded group nothing is remembered, so no entry arises that holds a switch and
    // nothing else.
    if (!memory.info.isObject())
        return;
    QJsonObject info = memory.info.object();
    info[key] = on;
    memory.info = info;
    groupSettingsMemory().put(owner, groupId, memory);
}

/// The user object inside the lookup's answer.
Json userIn(Json answer)
{
    // Goes one level deeper for each key that holds an object, in this order: {"data": {"user":
    // {...}}} gives the innermost object, and an answer with none of the keys comes back
    // unchanged. A "data" inside "user" is not opened, as its turn is over by then.
    for (const char* key : {"data", "user", "friend"})
        if (answer[key].isObject())
            answer = answer[key];
    return answer;
}

} // namespace

AccountMemory<GroupSettingsMemory>& groupSettingsMemory()
{
    return memoryOf<struct GroupSettingsTag, GroupSettingsMemory>();
}

GroupSettingsActions& GroupSettingsActions::instance()
{
    static ProcessWide<GroupSettingsActions> one;
    return one.get();
}

Task<Json> GroupSettingsActions::fetchGroup(QString groupId)
{
    const QString owner = currentUserId();
    const Json info = co_await groups().refresh(groupId);
    // The directory's own reason is preferred, and the general text is used only when it has none.
    if (!info.isObject()) {
        const QString failure = groups().failureOf(groupId);
        throw Error(failure.isEmpty() ? QString("群聊信息加载失败") : failure);
    }
    // The stored conversation takes over the name and picture that the server has now, with the
    // thumbnail preferred. The group is returned even if this write fails.
    if (!owner.isEmpty())
        co_await succeeds(db().write(renameSession, owner, groupId, info.firstFilled("name", "groupName").text(),
                                     info.firstFilled("headImageThumb", "headImage", "avatar").text()));
    co_return info;
}

// A group that the caller holds saves the request. Otherwise a failed fetch throws, and the change
// that needed the group is not sent.
Task<Json> GroupSettingsActions::serverGroup(QString groupId, Json held)
{
    if (held.isObject())
        co_return held;
    co_return co_await fetchGroup(groupId);
}

namespace {

/// A switch of the group's conversation: the server first, then what the page remembers and the stored row.
struct SessionSwitch {
    // The field of the remembered group object that shows the switch.
    const char* key;
    // The server call and the store function both get the conversation's id, not the group's.
    Task<Json> (*send)(bool, const QString&);
    void (*store)(Db&, const QString&, const QString&, bool);
};

// Another switch of this kind needs only one more such constant.
constexpr SessionSwitch topSwitch{"isTop", MessageApiService::setSessionTop, store::updateSessionTop};
constexpr SessionSwitch dndSwitch{"isDnd", MessageApiService::setSessionDnd, store::updateSessionDnd};

Task<> setSwitch(QString groupId, bool on, SessionSwitch which)
{
    const QString owner = currentUserId();
    const QString sessionId = SessionIdUtil::ofGroup(groupId);
    // When this throws, the remembered state and the stored row both keep the old setting.
    co_await which.send(on, sessionId);
    if (owner.isEmpty())
        co_return;
    // Done before the database write, so a page that opens during that wait already sees the new
    // setting. The memory is keyed by the group id, the row below by the conversation id.
    rememberSwitch(owner, groupId, which.key, on);
    co_await db().write(which.store, owner, sessionId, on);
}

} // namespace

Task<> GroupSettingsActions::setTop(QString groupId, bool on)
{
    co_await setSwitch(std::move(groupId), on, topSwitch);
}

Task<> GroupSettingsActions::setDnd(QString groupId, bool on)
{
    co_await setSwitch(std::move(groupId), on, dndSwitch);
}

// The changes name only the fields to alter, while the request also takes the whole group object.
// The save function runs inside the write job, after the server has accepted; without an account
// it is not run at all.
Task<> GroupSettingsActions::changeGroup(QString groupId, Json held, GroupApiService::GroupChanges changes,
                                         std::function<void(Db& db, const QString& owner)> save)
{
    const QString owner = currentUserId();
    const Json group = co_await serverGroup(groupId, held);
    co_await GroupApiService::updateGroup(group.object(), groupId, changes);
    // The function is moved into the job, and the callers' lambdas hold their texts by value, so
    // nothing in it refers to variables of a caller.
    if (!owner.isEmpty())
        co_await db().write([owner, save = std::move(save)](Db& db) { save(db, owner); });
}

Task<> GroupSettingsActions::rename(QString groupId, QString name, Json held)
{
    co_await changeGroup(groupId, std::move(held), {.name = name}, [groupId, name](Db& db, const QString& owner) {
        changeSummary(db, owner, groupId, [&](GroupSummaryEntity& row) {
            row.name = name;
            row.showGroupName = name;
        });
        // The empty avatar leaves the conversation's picture as it is.
        renameSession(db, owner, groupId, name, {});
    });
}

Task<> GroupSettingsActions::setRemark(QString groupId, QString remark, Json held)
{
    // An empty remark is sent and stored like any other. The conversation keeps its name, as only
    // the group row is changed.
    co_await changeGroup(
        groupId, std::move(held), {.remarkGroupName = remark}, [groupId, remark](Db& db, const QString& owner) {
            changeSummary(db, owner, groupId, [&](GroupSummaryEntity& row) { row.remarkGroupName = remark; });
        });
}

Task<> GroupSettingsActions::setMyNickname(QString groupId, QString nickname, Json held)
{
    co_await changeGroup(
        groupId, std::move(held), {.remarkNickName = nickname}, [groupId, nickname](Db& db, const QString& owner) {
            changeSummary(db, owner, groupId, [&](GroupSummaryEntity& row) { row.remarkNickName = nickname; });
            // The nickname is held twice, in the group row and in the user's own member row. The
            // owner's id is passed twice because it names both the account and the member.
            if (auto me = store::getGroupMember(db, owner, groupId, owner)) {
                me->remarkNickName = nickname;
                store::saveGroupMembers(db, {*me});
            }
        });
}

Task<> GroupSettingsActions::clearHistory(QString groupId)
{
    const QString owner = currentUserId();
    // Both id forms are cleared in one job, so messages stored under either of them go.
    co_await db().write([=](Db& db) {
        for (const QString& id : sessionIdsOf(groupId))
            store::clearSessionMessages(db, owner, id);
    });
    // Memory is emptied after the store; the other way round, a load in between could bring the
    // old messages back.
    for (const QString& id : sessionIdsOf(groupId))
        SessionMemoryManager::instance().updateMessages(id, {});
}

Task<> GroupSettingsActions::leave(QString groupId, bool dissolve)
{
    const QString owner = currentUserId();
    // Only the chosen call is made. If it throws, the group and its conversation stay as they
    // were.
    co_await (dissolve ? GroupApiService::deleteGroup(groupId) : GroupApiService::quitGroup(groupId));
    if (owner.isEmpty())
        co_return;
    // The count stays: it is all that the group's card can still say.
    const int count = groupSettingsMemory().value(groupId).count;
    // The count had to be read before this, as the removal drops the whole entry. A count of 25
    // comes back in a new entry without the group's info, while a count of 0 leaves no entry.
    groupSettingsMemory().remove(groupId);
    if (count > 0)
        groupSettingsMemory().put(owner, groupId, {.count = count});
    // The quit mark and the removal of the conversation, under both id forms, are one job that
    // ends before the sync starts.
    co_await db().write([=](Db& db) {
        store::markGroupAsQuit(db, owner, groupId);
        for (const QString& id : sessionIdsOf(groupId))
            store::deleteSession(db, owner, id);
    });
    SyncService::instance().triggerSync(owner);
}

Task<bool> GroupSettingsActions::join(QString groupId, bool needsApproval, QString reason)
{
    const QString owner = currentUserId();
    bool joined = true;
    // With approval only status 2 counts as joined, so an answer with status 1 gives false.
    // Without approval a call that returns counts as joined, since a failure throws.
    if (needsApproval)
        joined = (co_await GroupApiService::applyGroup(groupId, reason))["status"].integer() == 2;
    else
        co_await GroupApiService::joinGroup(groupId);
    if (owner.isEmpty())
        co_return joined;
    // Takes back the quit mark that leave sets. An application that is still waiting leaves the
    // mark alone.
    if (joined)
        co_await db().write(store::updateGroupQuit, owner, groupId, false);
    // Runs in both cases and is awaited, so the caller goes on after the sync.
    co_await SyncService::instance().triggerSync(owner);
    co_return joined;
}

Task<QJsonArray> GroupSettingsActions::upgradeTiers()
{
    return GroupApiService::activeMembers();
}

Task<> GroupSettingsActions::upgrade(QString groupId, int memberLevel)
{
    co_await GroupApiService::upgradeLevel(groupId, memberLevel);
    // Fetches the group again after the upgrade. The result is not looked at, so an answer without
    // a group does not make the upgrade fail.
    co_await groups().refresh(groupId);
}

Task<QString> GroupSettingsActions::lookUpAvatar(QString memberId)
{
    const QString owner = currentUserId();
    QJsonObject user = userIn(co_await AuthApiService::findUserById(memberId)).object();
    const QString avatar = Json(user).first("headImage", "avatar").text();
    // Without an avatar nothing is stored, and the caller gets the empty text.
    if (avatar.isEmpty() || owner.isEmpty())
        co_return avatar;
    // The id asked for is put in only when the answer has none of the three names: {"avatar": "x"}
    // for member "9" gets "id": "9", and an id from the server is kept.
    if (!user.contains("friendId") && !user.contains("id") && !user.contains("userId"))
        user["id"] = memberId;
    // One job stores the user and the avatar of the member. The second call takes no group id, as
    // it is not about one group.
    co_await db().write([=](Db& db) {
        store::saveFriendFromJson(db, owner, user);
        store::updateGroupMemberGlobalAvatar(db, owner, memberId, avatar);
    });
    co_return avatar;
}

Task<> GroupSettingsActions::replaceMembers(QString groupId)
{
    const QString owner = currentUserId();
    const QJsonArray objects = co_await GroupApiService::fetchGroupMembers(groupId);
    // An empty answer is not taken for an empty group: the stored members stay.
    if (objects.isEmpty() || owner.isEmpty())
        co_return;
    // A large group is parsed off the UI thread and written in one job.
    const auto rows =
        co_await runInBackground([=] { return store::parseGroupMembers(owner, groupId, QJsonValue(objects)); });
    // Reached only with a complete answer already parsed, so a failure before this point leaves
    // the old rows in place.
    co_await db().write(store::replaceGroupMembers, owner, groupId, rows);
}

// A text that starts with "http" is used as it is. Otherwise "cat" gives the cartoon address for
// "cat", and an empty avatar gives the one for the member's id.
QString viewableAvatar(const QString& avatar, const QString& memberId)
{
    if (avatar.startsWith(u"http"))
        return avatar;
    return AppEnv::cartoonAvatarUrl(avatar.isEmpty() ? memberId : avatar);
}

} // namespace ondrel
