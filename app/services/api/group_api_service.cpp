#include "services/api/group_api_service.h"

#include "core/common/process_wide.h"
#include "core/network/api_client.h"
#include "services/account/account_bound.h"
#include "services/api/api_shapes.h"

namespace ondrel::GroupApiService {

using namespace api;

namespace {

ApiClient& client()
{
    return ApiClient::instance();
}

template <class T>
void putGiven(QJsonObject& body, std::initializer_list<std::pair<const char*, std::optional<T>>> fields)
{
    for (const auto& [key, value] : fields)
        if (value)
            body.insert(QLatin1String(key), *value);
}

QJsonObject about(const QString& groupId, QJsonObject body)
{
    body["groupId"] = idValue(groupId);
    return body;
}

Task<Json> pageOr(Task<Json> request, Json fallback)
{
    const Json page = co_await orElse(std::move(request));
    co_return page.isObject() ? page : fallback;
}

} // namespace

QHash<QString, int>& groupMemberCountCache()
{
    struct Counts : AccountBound {
        void resetForAccount() override { byGroup.clear(); }

        QHash<QString, int> byGroup;
    };
    static ProcessWide<Counts> counts;
    return counts.get().byGroup;
}

Task<Json> getGroupInfo(QString groupId, bool showToast)
{
    const Json group = co_await objectOf(client().get(withId("/group/find", groupId), {.showToast = showToast}));
    if (const Json count = group["memberCount"]; count.isPresent())
        groupMemberCountCache().insert(Json(idValue(groupId)).text(), int(count.integer()));
    co_return group;
}

Task<QJsonArray> fetchGroupMembers(const QString& groupId, std::optional<qint64> version)
{
    const Path path = withId("/group/members", groupId);
    return objectsOf(client().get(version ? path.with("version", *version) : path, {.showToast = false}));
}

Task<Json> fetchGroupBootstrap()
{
    return client().get("/group/bootstrap", {.expect = Expect::Object});
}

Task<Json> fetchGroupChanges(qint64 sinceVersion)
{
    return client().get(Path("/group/changes").with("sinceVersion", sinceVersion), {.expect = Expect::Object});
}

Task<Json> pageBannedGroups()
{
    return objectOf(client().get(paged("/group/banned/page", 1, 100)));
}

Task<Json> fetchBannedGroupsPage(int pageNo)
{
    return client().get(paged("/group/banned/page", pageNo), {.expect = Expect::Object});
}

Task<Json> createGroup(const QString& name, const QString& headImage, const QString& headImageThumb,
                       const QJsonArray& memberIds)
{
    QJsonObject body{{"name", name}, {"groupName", name}, {"memberIds", memberIds}};
    if (!headImage.isEmpty())
        body["headImage"] = headImage;
    if (!headImageThumb.isEmpty())
        body["headImageThumb"] = headImageThumb;
    return objectOf(client().post("/group/create", body));
}

Task<Json> updateGroup(QJsonObject extraFields, const QString& groupId, const GroupChanges& changes)
{
    extraFields["id"] = idOrZero(groupId);
    putGiven<QString>(extraFields, {{"name", changes.name},
                                    {"remarkGroupName", changes.remarkGroupName},
                                    {"remarkNickName", changes.remarkNickName},
                                    {"headImage", changes.headImage},
                                    {"headImageThumb", changes.headImageThumb}});
    return client().put("/group/modify", extraFields);
}

Task<Json> updateGroupSetting(const QString& groupId, const GroupSettings& settings)
{
    QJsonObject body{{"groupId", idOrZero(groupId)}};
    putGiven<bool>(body, {{"isAllowInvite", settings.isAllowInvite},
                          {"isAllowShareCard", settings.isAllowShareCard},
                          {"isApply", settings.isApply},
                          {"isForbidForward", settings.isForbidForward},
                          {"isForbidSave", settings.isForbidSave},
                          {"isForbidCollect", settings.isForbidCollect},
                          {"isForbidViewMembers", settings.isForbidViewMembers},
                          {"isForbidAddFriend", settings.isForbidAddFriend},
                          {"isCloseMemberChangeNotice", settings.isCloseMemberChangeNotice},
                          {"isAllowSearchGroup", settings.isAllowSearchGroup},
                          {"isAllowSendLink", settings.isAllowSendLink}});
    return client().put("/group/updateGroupSetting", body);
}

Task<Json> setAllMuted(const QString& groupId, bool isMuted)
{
    return client().put("/group/muted", QJsonObject{{"id", idValue(groupId)}, {"isMuted", isMuted}});
}

Task<Json> setNickModifySwitch(const QString& groupId, bool isForbidModifyNick)
{
    return client().put("/group/nickModifySwitch", about(groupId, {{"isForbidModifyNick", isForbidModifyNick}}));
}

Task<Json> quitGroup(const QString& groupId)
{
    return client().remove(withId("/group/quit", groupId));
}

Task<Json> deleteGroup(const QString& groupId)
{
    return client().remove(withId("/group/delete", groupId));
}

Task<Json> batchQuitGroups(const QStringList& groupIds)
{
    return client().remove("/group/quit/batch", QJsonObject{{"groupIds", QJsonArray::fromStringList(groupIds)}});
}

Task<Json> batchQuitGroup(const QStringList& groupIds)
{
    return client().remove("/group/quit/batch", QJsonObject{{"groupIds", idValues(groupIds)}});
}

Task<Json> setMembersMuted(const QString& groupId, bool isMuted, const QStringList& userIds)
{
    return client().put("/group/members/muted", about(groupId, {{"userIds", idValues(userIds)}, {"isMuted", isMuted}}));
}

Task<Json> updateMemberRemarkNickName(const QString& groupId, const QString& userId, const QString& remarkNickName)
{
    return client().put("/group/members/remarkNickName",
                        about(groupId, {{"userId", idValue(userId)}, {"remarkNickName", remarkNickName}}));
}

Task<Json> addManagers(const QString& groupId, const QStringList& userIds)
{
    return client().post("/group/manager/add", about(groupId, {{"userIds", idValues(userIds)}}));
}

Task<Json> removeManagers(const QString& groupId, const QStringList& userIds)
{
    return client().remove("/group/manager/remove", about(groupId, {{"userIds", idValues(userIds)}}));
}

Task<Json> removeMembers(const QString& groupId, const QStringList& userIds)
{
    return client().remove("/group/members/remove", about(groupId, {{"userIds", idValues(userIds)}}));
}

Task<Json> joinGroup(const QString& groupId)
{
    return client().post(withId("/group/join", groupId));
}

Task<Json> applyGroup(const QString& groupId, const QString& remark)
{
    const QJsonObject body{{"groupId", idOrZero(groupId)}, {"remark", remark}};
    return objectOf(client().post("/group/request/apply", body));
}

Task<Json> fetchGroupRequestsPage(int pageNo, const QString& tab)
{
    return pageOr(client().get(paged(Path("/group/request/page").with("tab", tab), pageNo)), {});
}

Task<Json> inviteMembers(const QStringList& friendIds, const QString& groupId)
{
    return client().post("/group/invite", about(groupId, {{"friendIds", idValues(friendIds)}}));
}

Task<QJsonArray> fetchGroupInviteRequests()
{
    return orElse(listOf(client().get("/group/invite/request/list")));
}

Task<Json> fetchAdminPendingInvitesPage(int pageNo)
{
    return pageOr(client().get(paged("/group/invite/request/admin/pending/page", pageNo)),
                  QJsonObject{{"records", QJsonArray()}, {"total", 0}});
}

Task<Json> RecordAnswer::operator()(const QString& id) const
{
    return client().post(Path(path).with("id", id));
}

Task<QJsonArray> getNoticeList(const QString& groupId, bool showToast)
{
    return listOf(client().get(withId("/group/notice/list", groupId), {.showToast = showToast}));
}

Task<Json> publishNotice(const QString& content, const QString& groupId, bool isAtAll, bool isTop)
{
    const QJsonObject body = about(groupId, {{"content", content}, {"isTop", isTop}, {"isAtAll", isAtAll}});
    return objectOf(client().post("/group/notice/publish", body));
}

Task<Json> setTopNotice(const QString& groupId, bool isTop, const QString& noticeId)
{
    return client().put("/group/notice/top", about(groupId, {{"noticeId", idValue(noticeId)}, {"isTop", isTop}}));
}

Task<Json> deleteNotice(const QString& groupId, const QString& noticeId)
{
    return client().remove(withId(withId("/group/notice/delete", groupId), noticeId));
}

Task<Json> setTopMessage(const QString& groupId, const QString& messageId)
{
    return client().post(Path("/group/setTopMessage").segment(groupId).with("messageId", messageId));
}

Task<Json> upgradeLevel(const QString& groupId, int memberLevel)
{
    const Path path = Path("/group/upgradeLevel").with("groupId", idOrZero(groupId)).with("memberLevel", memberLevel);
    return objectOf(client().post(path));
}

Task<QJsonArray> activeMembers()
{
    return objectsOf(client().get("/vip/commodity/active"));
}

Task<QJsonArray> findAllCommodities()
{
    return objectsOf(client().get("/vip/commodity/list"));
}

Task<Json> purchase(qint64 commodityId, const QString& payPassword)
{
    const Path path = Path("/vip/commodity/purchase").with("commodityId", commodityId);
    return objectOf(client().post(payPassword.isEmpty() ? path : path.with("payPassword", payPassword)));
}

Task<QJsonArray> userOrders()
{
    return objectsOf(client().get("/memberOrder/userOrders"));
}

} // namespace ondrel::GroupApiService
