/*
 * Changes friend groups on the server and then in the local store. The store is written after the
 * server call has returned, so a call that throws leaves the stored groups as they were. Each
 * method notes the account before it first waits and uses that id for the write.
 */
#include "services/contacts/friend_groups.h"

#include "core/common/clock.h"
#include "core/common/error.h"
#include "core/common/process_wide.h"
#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "services/account/account_providers.h"
#include "services/api/contacts_api_service.h"

namespace ondrel {

std::optional<FriendGroupEntity> createdFriendGroup(const QString& owner, const Json& answer, const QString& typedName)
{
    // Takes the group from "data" or from the answer itself. Data that is no object counts as
    // empty, which gives id 0 and so none. With {"data": {"groupId": "12"}} and the typed name
    // "Work" the row is group 12, "Work", sort number 0.
    const Json data = answer.contains("data") ? answer["data"] : answer;
    const Json group = data.isObject() ? data : Json(QJsonObject());
    const qint64 id = parseInteger(group.first("groupId", "id").text()).value_or(0);
    if (id < 1)
        return std::nullopt;
    return FriendGroupEntity{.userId = owner,
                             .groupId = id,
                             .groupName = group.firstFilled("groupName").text(typedName),
                             .sortNo = int(parseInteger(group["sortNo"].text()).value_or(0)),
                             .updatedAt = nowMs()};
}

FriendGroupService& FriendGroupService::instance()
{
    static ProcessWide<FriendGroupService> one;
    return one.get();
}

Task<> FriendGroupService::moveFriends(QStringList friendIds, std::optional<qint64> groupId)
{
    // Read before the first co_await: the account may change while the request runs, and the write
    // must still go to the one that asked.
    const QString owner = currentUserId();
    co_await ContactsApiService::moveFriendsToGroup(friendIds, groupId);
    co_await db().write(store::moveFriendsToGroup, owner, friendIds, groupId);
}

Task<std::optional<FriendGroupEntity>> FriendGroupService::create(QString name)
{
    const QString owner = currentUserId();
    const Json answer = co_await ContactsApiService::createFriendGroup(name);
    // An answer that is none is an error, but one without a usable id is not: the group may exist
    // on the server, so nothing is stored and none is returned.
    if (!answer.isPresent())
        throw Error("接口未返回有效数据");
    const auto group = createdFriendGroup(owner, answer, name);
    if (group)
        co_await db().write(store::saveFriendGroup, *group);
    co_return group;
}

Task<> FriendGroupService::remove(qint64 groupId)
{
    const QString owner = currentUserId();
    co_await ContactsApiService::deleteFriendGroup(groupId);
    // Only reached once the server has deleted the group; deleting here first would lose the row
    // if the request then failed.
    co_await db().write(store::deleteFriendGroup, owner, groupId);
}

} // namespace ondrel
