#include "services/api/contacts_api_service.h"

#include "core/network/api_client.h"
#include "services/api/api_shapes.h"

namespace ondrel::ContactsApiService {

using namespace api;

namespace {

Task<Json> getObject(const Path& path)
{
    return ApiClient::instance().get(path, {.expect = Expect::Object});
}

Task<Json> setField(const Path& path, const QString& friendId, const QString& key, const QJsonValue& value)
{
    return ApiClient::instance().put(path, QJsonObject{{"friendId", idOrZero(friendId)}, {key, value}});
}

} // namespace

Task<Json> fetchFriendBootstrap()
{
    return getObject("/friend/bootstrap");
}

Task<Json> fetchFriendChanges(qint64 sinceTime)
{
    return getObject(Path("/friend/changes").with("sinceTime", sinceTime));
}

Task<Json> findFriend(const QString& friendId)
{
    return getObject(withId("/friend/find", friendId));
}

Task<Json> fetchFriendStatusPage(const QString& category, int pageSize)
{
    return getObject(paged(Path("/friend/status/page").with("category", category), 1, pageSize));
}

Task<Json> deleteFriend(const QString& friendId, bool isSaveSession)
{
    const QJsonObject choice{{"isSaveSession", isSaveSession}};
    return ApiClient::instance().remove(withId("/friend/delete", friendId).with(choice), choice);
}

Task<Json> batchDeleteFriends(const QStringList& friendIds)
{
    const QJsonObject body{{"friendIds", QJsonArray::fromStringList(friendIds)}, {"isSendTip", false}};
    return ApiClient::instance().remove("/friend/batch/delete", body);
}

Task<Json> moveFriendsToGroup(const QStringList& friendIds, std::optional<qint64> groupId)
{
    QJsonArray ids;
    for (const QString& id : friendIds)
        ids.append(idOrZero(id));
    QJsonObject body{{"groupId", groupId ? QJsonValue(*groupId) : QJsonValue()}, {"friendIds", ids}};
    if (ids.size() == 1)
        body["friendId"] = ids.first();
    return ApiClient::instance().put("/friend/group/move", body);
}

Task<Json> createFriendGroup(const QString& groupName)
{
    const QJsonObject body{{"groupName", groupName}, {"sortNo", 0}};
    // Any answer but none means that the group was made; its shape only tells whether it names the group.
    return ApiClient::instance().post("/friend/group/create", body);
}

Task<Json> deleteFriendGroup(qint64 groupId)
{
    return ApiClient::instance().remove(Path("/friend/group").segment(groupId));
}

Task<Json> updateFriendRemark(const QString& friendId, const QString& remark)
{
    return setField("/friend/update/remark", friendId, "remarkNickName", remark);
}

Task<Json> setSpecialCare(const QString& friendId, bool specialCare)
{
    return setField("/friend/special-care", friendId, "specialCare", specialCare);
}

Task<Json> setNoLookHim(const QString& friendId, bool noLookHim)
{
    return setField("/friend/noLookHim", friendId, "noLookHim", noLookHim);
}

Task<Json> setNoAllowHimLook(const QString& friendId, bool noAllowHimLook)
{
    return setField("/friend/noAllowHimLook", friendId, "noAllowHimLook", noAllowHimLook);
}

Task<Json> batchSetDnd(const QStringList& friendIds, const QStringList& groupIds)
{
    QJsonObject body{{"isDnd", true}};
    if (!friendIds.isEmpty())
        body["friendIds"] = idValues(friendIds);
    if (!groupIds.isEmpty())
        body["groupIds"] = idValues(groupIds);
    return ApiClient::instance().put("/session/dnd/batch", body);
}

Task<Json> addBlacklist(const QString& userId)
{
    return ApiClient::instance().post(Path("/blacklist/add").with("userId", userId));
}

Task<Json> removeBlacklist(const QString& userId)
{
    return ApiClient::instance().remove(Path("/blacklist/remove").with("userId", userId));
}

Task<Json> fetchBlackedMeList()
{
    return ApiClient::instance().get("/blacklist/blackedMe", {.expect = Expect::List});
}

Task<QJsonArray> fetchFriendRequests()
{
    return listOf(ApiClient::instance().get("/friend/request/list"));
}

Task<Json> approveFriendRequest(const QString& requestId)
{
    return ApiClient::instance().post(Path("/friend/request/approve").with("id", requestId));
}

Task<Json> rejectFriendRequest(const QString& requestId)
{
    return ApiClient::instance().post(Path("/friend/request/reject").with("id", requestId));
}

Task<Json> recallFriendRequest(const QString& requestId)
{
    return ApiClient::instance().post(Path("/friend/request/recall").with("id", requestId));
}

Task<QJsonArray> searchUsers(const QString& keyword, const QString& userId)
{
    return listOf(ApiClient::instance().get(Path("/user/searchList").with("name", keyword).with("userId", userId)));
}

} // namespace ondrel::ContactsApiService
