/*
 * Pages through group join requests and invitations and sends the user's decisions on them.
 * Answers from the server are reduced to plain records; received requests are also gathered in
 * memory, and this gathered list is what the general cache keeps. A decision goes to the server
 * first, and only approving or rejecting a received request then changes the gathered list and
 * writes it again. The list and its page count belong together, since the count tells which page
 * may be appended next.
 */
#include "services/groups/group_applications.h"

#include "core/common/process_wide.h"
#include "core/database/app_database.h"
#include "core/database/cache_store.h"
#include "core/database/session_store.h"
#include "services/account/account_providers.h"
#include "services/api/group_api_service.h"
#include "services/sync/sync_service.h"

#include <stdexcept>

namespace ondrel {

namespace {

// Refuses a total that is there but is no integer; an absent one passes.
RecordPage pageOf(const Json& answer)
{
    const Json total = answer["total"];
    // A page that cannot say how many there are would page wrongly.
    if (total.isPresent() && !total.optInteger())
        throw std::runtime_error("数据格式错误");
    return {objectsIn(answer.first("records", "data")), int(total.integer())};
}

} // namespace

QList<QJsonObject> objectsIn(const Json& list)
{
    QList<QJsonObject> objects;
    for (const Json& each : list.items())
        if (each.isObject())
            objects.append(each.object());
    return objects;
}

// For example approveRequest gives 2, declineInvitation 3 and recallInvitation 4. The switch has
// no default, so a compiler can warn when a new decision is not handled; the 1 after it is for a
// value outside the list.
int statusAfter(GroupDecision decision)
{
    using enum GroupDecision;
    switch (decision) {
    case approveRequest:
    case acceptInvitation:
    case approveInvitation: return 2;
    case rejectRequest:
    case declineInvitation:
    case rejectInvitation: return 3;
    case recallRequest:
    case recallInvitation: return 4;
    }
    return 1;
}

// Changes the caller's list in place; the result tells the caller whether there is something to
// store again.
bool markStatus(QList<QJsonObject>& records, const QString& id, int status)
{
    const auto found =
        std::ranges::find_if(records, [&](const QJsonObject& record) { return Json(record)["id"].text() == id; });
    if (found == records.end())
        return false;
    (*found)["status"] = status;
    return true;
}

GroupApplications& GroupApplications::instance()
{
    static ProcessWide<GroupApplications> one;
    return one.get();
}

// Both are reset together: with the count left at 2, a page 3 of the next account would be
// appended to an empty list.
void GroupApplications::resetForAccount()
{
    m_received.clear();
    m_receivedPages = 0;
}

Task<QList<QJsonObject>> GroupApplications::keptRequests()
{
    // Emptied before the read, so that a count of 0 after the wait proves that no first page has
    // come in between.
    m_received.clear();
    m_receivedPages = 0;
    const QString owner = currentUserId();
    if (owner.isEmpty())
        co_return {};
    const auto kept = co_await orElse(db().read(store::getGeneralCache, owner, QString(CacheKey::groupApplications)));
    const QList<QJsonObject> records = objectsIn(Json::parse(kept.value_or(QString())));
    // A page that came meanwhile is newer.
    if (m_receivedPages == 0)
        m_received = records;
    // The caller gets the cached records even when a newer page has arrived; only the gathered
    // list is protected from them.
    co_return records;
}

Task<> GroupApplications::keepReceived()
{
    const QString owner = currentUserId();
    if (owner.isEmpty() || m_received.isEmpty())
        co_return;
    // The list is copied before the wait, so later changes to the gathered one do not reach this
    // write.
    QJsonArray list;
    for (const QJsonObject& record : std::as_const(m_received))
        list.append(record);
    co_await succeeds(
        db().write(store::saveGeneralCache, owner, QString(CacheKey::groupApplications), Json(list).encode()));
}

Task<RecordPage> GroupApplications::requestPage(int pageNo, QString tab)
{
    const Json answer = co_await GroupApiService::fetchGroupRequestsPage(pageNo, tab);
    if (!answer.isObject())
        throw std::runtime_error("加载失败，请稍后重试");
    RecordPage page = pageOf(answer);
    // Page 1 replaces the list and starts the count again. With 2 pages gathered, page 3 is
    // appended and the count becomes 3, while a late page 2 or an early page 4 is only returned.
    if (tab == u"recv" && pageNo == 1) {
        m_received = page.records;
        m_receivedPages = 1;
        // Not awaited, so the page does not wait for the cache.
        keepReceived();
    } else if (tab == u"recv" && pageNo == m_receivedPages + 1) {
        // A page that a newer load has overtaken is left out.
        m_received += page.records;
        m_receivedPages = pageNo;
    }
    co_return page;
}

Task<RecordPage> GroupApplications::reviewPage(int pageNo)
{
    // There is no check for an object as in requestPage, but a malformed total still throws.
    co_return pageOf(co_await GroupApiService::fetchAdminPendingInvitesPage(pageNo));
}

Task<QList<QJsonObject>> GroupApplications::invitations()
{
    co_return objectsIn(co_await GroupApiService::fetchGroupInviteRequests());
}

Task<> GroupApplications::decide(GroupDecision decision, QJsonObject record)
{
    using namespace GroupApiService;
    using enum GroupDecision;
    const Json given(record);
    const QString id = given["id"].text();
    // Read before the request, so that a change of account during the wait cannot send the new
    // chat to another owner.
    const QString owner = currentUserId();
    // A call that throws ends the function here, with the gathered list and the store as they
    // were.
    switch (decision) {
    case approveRequest: co_await approveGroupRequest(id); break;
    case rejectRequest: co_await rejectGroupRequest(id); break;
    case recallRequest: co_await recallGroupRequest(id); break;
    case acceptInvitation: co_await approveGroupInviteAsInvitee(id); break;
    case declineInvitation: co_await rejectGroupInviteAsInvitee(id); break;
    case approveInvitation: co_await approveGroupInviteAsAdmin(id); break;
    case rejectInvitation: co_await rejectGroupInviteAsAdmin(id); break;
    case recallInvitation: co_await recallGroupInvite(id); break;
    }
    // A record that is not in the gathered list causes no write.
    if ((decision == approveRequest || decision == rejectRequest) && markStatus(m_received, id, statusAfter(decision)))
        keepReceived();
    // The record's own word decides whether an administrator still has to let the user in.
    const QString groupId = given["groupId"].text();
    if (decision != acceptInvitation || given["needAdminApprove"].isTrue() || owner.isEmpty() || groupId.isEmpty())
        co_return;
    // The chat's row is in place before the sync starts.
    co_await db().write(store::upsertEnteredGroupSession, owner, groupId, given["groupName"].text(),
                        given["groupHeadImage"].text());
    SyncService::instance().triggerSync(owner);
}

} // namespace ondrel
