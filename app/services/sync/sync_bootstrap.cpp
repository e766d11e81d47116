/*
 * Runs the account's first synchronisation in stages and names the current one in m_statusText.
 * triggerBootstrap has the home snapshot applied first; the heavy part then reads the stored
 * sessions and uses them to choose which histories, group notices and member lists to load, with
 * groups and contacts in between and the memory cache at the end. Requests go out in bounded
 * batches or with pauses between them. Member lists beyond the first few groups are loaded by a
 * task that nobody awaits, so it can outlast the bootstrap.
 */
#include "core/common/clock.h"
#include "core/common/log.h"
#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/cache_store.h"
#include "core/database/group_member_store.h"
#include "core/database/group_store.h"
#include "core/database/session_store.h"
#include "services/api/group_api_service.h"
#include "services/api/sync_api_service.h"
#include "services/message/session_memory_manager.h"
#include "services/sync/message_sync_manager.h"
#include "services/sync/sync_changes.h"
#include "services/sync/sync_rows.h"
#include "services/sync/sync_service.h"

namespace ondrel {

namespace {

constexpr int preloadedSessions = 100;
// Counts sessions, not groups: if 6 of the first 20 sessions are groups, notices are loaded for
// those 6.
constexpr int sessionsWithNotices = 20;
constexpr int groupsLoadedAtOnce = 5;

QList<SessionEntity> firstSessions(Db& db, const QString& owner)
{
    return store::getAllSessions(db, owner).mid(0, preloadedSessions);
}

QStringList groupIdsOf(const QList<SessionEntity>& sessions)
{
    QStringList ids;
    for (const SessionEntity& session : sessions)
        if (session.type == SessionType::group && session.targetId)
            ids.append(SessionIdUtil::groupIdOf(*session.targetId));
    return ids;
}

/// One transaction for each group, so that nobody ever reads half a member list.
void saveMembers(Db& db, const QString& owner, const QString& groupId, const Json& rawMembers)
{
    const auto members = store::parseGroupMembers(owner, groupId, rawMembers);
    // An empty result leaves the stored members alone instead of replacing them with nothing.
    if (!members.isEmpty())
        store::replaceGroupMembers(db, owner, groupId, members);
}

} // namespace

Task<> SyncService::triggerBootstrap(QString userId)
{
    m_statusText.set("初始化会话列表...");
    co_await guarded("triggerBootstrap", userId, &SyncService::fetchSnapshot);
    co_await guarded("triggerBootstrap Heavy Init", userId, &SyncService::initialiseHeavily);
    m_statusText.set(std::nullopt);
}

Task<> SyncService::fetchSnapshot(QString userId)
{
    const Json snapshot = co_await SyncApiService::fetchHomeBootstrap();
    co_await db().write(sync::applyBootstrap, userId, snapshot);
    co_await syncSystemOfflineMessages(userId);
    // Not awaited: the bootstrap goes on without the repair, and an error in it does not reach
    // this method.
    db().write(store::repairSessionPreviews, userId);
}

Task<> SyncService::initialiseHeavily(QString userId)
{
    m_statusText.set("正在预热历史记录...");
    const auto sessions = co_await db().read(firstSessions, userId);

    m_statusText.set("正在同步聊天记录...");
    // Held as a task and awaited only after the histories, so that notices and histories load side
    // by side.
    const Task<> notices = syncGroupNoticesTask(userId, groupIdsOf(sessions.mid(0, sessionsWithNotices)));
    co_await syncHistoryTask(userId, sessions);
    co_await notices;

    m_statusText.set("正在同步群聊数据...");
    co_await triggerGroupBootstrap(userId);
    m_statusText.set("正在同步好友数据...");
    co_await triggerContactsBootstrap(userId);

    const QStringList groupIds = groupIdsOf(sessions);
    if (!groupIds.isEmpty()) {
        m_statusText.set("正在同步活跃群数据...");
        // With 12 groups, the first 5 are loaded before the bootstrap goes on and the other 7 are
        // left to the background task.
        co_await syncMembersTask(userId, groupIds.mid(0, groupsLoadedAtOnce));
        syncMembersInBackground(userId, groupIds.mid(groupsLoadedAtOnce));
    }
    co_await SessionMemoryManager::instance().prewarm(userId, true);
}

Task<> SyncService::syncHistoryTask(QString userId, QList<SessionEntity> sessions)
{
    constexpr int atOnce = 20, messages = 30;
    // 45 sessions go out as batches of 20, 20 and 5, each waiting for the slowest pull of the one
    // before. A failed pull does not stop the rest, since syncSessionHistory catches its errors.
    for (qsizetype first = 0; first < sessions.size(); first += atOnce) {
        QList<Task<>> pulls;
        for (const SessionEntity& session : sessions.mid(first, atOnce))
            pulls.append(MessageSyncManager::instance().syncSessionHistory(userId, session.sessionId, messages));
        co_await whenAll(pulls);
    }
}

Task<> SyncService::syncGroupNoticesTask(QString userId, QStringList groupIds)
{
    constexpr int atOnce = 10;
    for (qsizetype first = 0; first < groupIds.size(); first += atOnce) {
        QList<Task<>> loads;
        for (const QString& groupId : groupIds.mid(first, atOnce))
            loads.append(preloadGroup(userId, groupId));
        co_await whenAll(loads);
    }
}

Task<> SyncService::preloadGroup(QString userId, QString groupId)
{
    const Task<QJsonArray> noticeRequest = orElse(GroupApiService::getNoticeList(groupId, false));
    const Json info = co_await orElse(GroupApiService::getGroupInfo(groupId, false));
    const QJsonArray notices = co_await noticeRequest;
    // Both answers are in hand before the write starts, so that info and notices are saved
    // together. An empty notice list leaves the cached notices as they are.
    co_await succeeds(db().write([=](Db& db) {
        store::saveGroupInfo(db, userId, groupId, info);
        if (!notices.isEmpty())
            store::saveGroupNoticeCache(db, userId, groupId, Json(notices).encode());
    }));
}

Task<> SyncService::syncMembersTask(QString userId, QStringList groupIds)
{
    QList<Task<>> loads;
    for (const QString& groupId : groupIds)
        loads.append(loadMembers(userId, groupId, 150ms + 50ms * loads.size()));
    co_await whenAll(loads);
}

Task<> SyncService::syncMembersInBackground(QString userId, QStringList groupIds)
{
    // The pause comes once, before the first group; after it the groups are loaded one at a time,
    // each with its own wait.
    if (!groupIds.isEmpty())
        co_await delay(scaled(4s));
    for (const QString& groupId : groupIds)
        co_await loadMembers(userId, groupId, scaled(2s));
}

Task<> SyncService::loadMembers(QString userId, QString groupId, std::chrono::milliseconds wait)
{
    co_await delay(wait);
    // Errors end here, so that one group's failure stops neither the background loop nor the other
    // loads of syncMembersTask.
    try {
        const Json members = co_await GroupApiService::fetchGroupMembers(groupId, 0);
        co_await db().write(saveMembers, userId, groupId, members);
    } catch (const std::exception& error) {
        debugLog("SyncService background member error: %1", errorText(error));
    }
}

} // namespace ondrel
