/*
 * Decides when the signed-in account is synchronised and carries the service's answers into the
 * store. triggerSync admits or drops a request, and synchronise then picks the bootstrap or the
 * changes since the cursor. The fetching steps follow one pattern: ask the API, then hand the
 * answer to a single write job, so a failed request leaves the stored cursor where it was. They
 * are started through guarded, which checks the account and turns an exception into a log line.
 * Two deadlines and two flags, shared by all runs, hold back requests that come too close
 * together.
 */
#include "services/sync/sync_service.h"

#include "core/common/log.h"
#include "core/common/message_type.h"
#include "core/common/process_wide.h"
#include "core/database/app_database.h"
#include "core/database/message_store.h"
#include "core/database/session_store.h"
#include "core/database/sync_store.h"
#include "core/network/web_socket_manager.h"
#include "services/account/current_user_notifier.h"
#include "services/api/contacts_api_service.h"
#include "services/api/group_api_service.h"
#include "services/api/sync_api_service.h"
#include "services/app_lifecycle.h"
#include "services/contacts/contact_badge_provider.h"
#include "services/message/active_chat_session.h"
#include "services/message/session_memory_manager.h"
#include "services/sync/message_sync_manager.h"
#include "services/sync/sync_changes.h"
#include "services/sync/sync_rows.h"

namespace ondrel {

namespace {

constexpr int prefetchedSessions = 20;
// Used both for the history request and for the page read back afterwards, so the two have to stay
// one number.
constexpr int prefetchedMessages = 30;

/// None when the account needs a bootstrap.
std::optional<SyncCursorEntity> usableCursor(Db& db, const QString& owner)
{
    // A cursor without any stored session counts as none: asking for the changes since it would
    // not bring back the conversations that are gone.
    return store::getSessionsWithDetail(db, owner).isEmpty() ? std::nullopt : store::getSyncCursor(db, owner);
}

QList<SessionEntity> firstUnread(Db& db, const QString& owner)
{
    QList<SessionEntity> sessions = store::getAllSessions(db, owner);
    // The filter runs before the cut, so read sessions do not use up the 20 places. A session
    // without a last message id is dropped, since prefetch needs that id for its comparison.
    sessions.removeIf(
        [](const SessionEntity& s) { return s.unreadCount < 1 || s.lastMessageId.value_or("").isEmpty(); });
    return sessions.mid(0, prefetchedSessions);
}

/// Only requests raise a badge here; their answers lower it when they are pushed.
void raiseBadge(const UserEventEntity& event)
{
    const auto parties = EventParties::of(Json::parse(event.payloadJson));
    if (!parties.sender.isEmpty() && isRequest(MessageType(event.eventType)))
        contactBadgeProvider().countEvent(event.eventType, parties);
}

} // namespace

SyncService& SyncService::instance()
{
    static ProcessWide<SyncService> one;
    return one.get();
}

SyncService::SyncService()
{
    // The account is read when the signal fires, not when the listener is set up, so one
    // registration serves whichever account is signed in by then.
    const auto trigger = [this] { triggerSync(currentUserId()); };
    SessionMemoryManager::instance().historiesMissing.listen(this, [](const QString& userId, const QStringList& ids) {
        MessageSyncManager::instance().warmHistories(userId, ids);
    });
    CurrentUserNotifier::instance().sessionStarted.listen(this, trigger);
    WebSocketManager::instance().loginAcknowledged().listen(this, trigger);
    // Returning to the window can happen many times in a row, so this trigger alone says that it
    // comes from a resume and is held to the resume window.
    appLifecycleProvider().listen(this, [this](AppLifecycle lifecycle) {
        if (lifecycle == AppLifecycle::Resumed)
            triggerSync(currentUserId(), true);
    });
}

void SyncService::resetForAccount()
{
    // A default QDeadlineTimer has already expired, so the next account's first request is not
    // held back by the last account's windows.
    m_resumeWindow = m_runningWindow = {};
    m_resumeSyncRunning = m_pendingResync = false;
    m_statusText.set(std::nullopt);
    m_isSyncing.set(false);
}

Task<std::optional<SyncCursorEntity>> SyncService::getCursor(const QString& userId)
{
    return db().read(store::getSyncCursor, userId);
}

// The account is checked once, before the step starts; from there on the step works with the id it
// was given. The parameters are taken by value because a coroutine can outlive the caller's
// variables. As a failed step still completes normally, code after an awaited guarded call runs in
// either case, and triggerSync relies on that to clear its state.
template <class... Args>
Task<> SyncService::guarded(const char* name, QString userId, Task<> (SyncService::*step)(QString, Args...),
                            Args... args)
{
    if (userId.isEmpty() || userId != currentUserId())
        co_return;
    try {
        co_await (this->*step)(userId, args...);
    } catch (const std::exception& error) {
        debugLog("SyncService.%1 ERROR: %2", name, errorText(error));
    }
}

// The bootstrap's steps take the account alone.
template Task<> SyncService::guarded(const char*, QString, Task<> (SyncService::*)(QString));

Task<> SyncService::triggerSync(QString userId, bool fromResume)
{
    if (userId.isEmpty() || userId != currentUserId() || (fromResume && !m_resumeWindow.hasExpired()))
        co_return;
    // A running synchronisation blocks others for 10 s (scaled) at most; after that a stuck one no
    // longer stops a new one from starting.
    if (isSyncing() && !m_runningWindow.hasExpired()) {
        // A blocked request is remembered just when it meets a resume's run and is no resume
        // itself. If the socket logs in 2 s into such a run, one more run follows it; other
        // blocked requests are dropped.
        m_pendingResync |= m_resumeSyncRunning && !fromResume;
        co_return;
    }
    // The windows and flags are set before the first suspension, so a request that arrives while
    // this one waits already sees them.
    m_runningWindow.setRemainingTime(scaled(10s));
    if (fromResume) {
        m_resumeWindow.setRemainingTime(scaled(3s));
        m_resumeSyncRunning = true;
    }
    m_isSyncing.set(true);
    co_await guarded("triggerSync", userId, &SyncService::synchronise);

    // A resume's run clears the flag, and any other run leaves it as it is.
    m_resumeSyncRunning &= !fromResume;
    m_isSyncing.set(false);
    // The syncing state is already false here, otherwise the new request would be blocked by the
    // window that may still be running. The exchange clears the mark first, so one remembered
    // request leads to one further run.
    if (std::exchange(m_pendingResync, false))
        triggerSync(userId);
}

Task<> SyncService::synchronise(QString userId)
{
    const auto cursor = co_await db().read(usableCursor, userId);
    co_await (cursor ? fetchChanges(userId, *cursor) : triggerBootstrap(userId));
}

Task<> SyncService::fetchChanges(QString userId, SyncCursorEntity cursor)
{
    const Json response = co_await SyncApiService::fetchHomeSync(cursor);
    // The answer is stored before a badge is raised, and applySyncResponse returns the new events
    // alone, so an event delivered twice is not counted twice.
    for (const UserEventEntity& event : co_await db().write(sync::applySyncResponse, userId, response))
        raiseBadge(event);
    // It has to follow the write, because it picks sessions by the unread counts just stored. It
    // is not awaited, so the syncing state does not last until the histories are there, and its
    // own guarded call logs what fails.
    guarded("triggerSync prefetch", userId, &SyncService::prefetchUnread);
    // A failure in here is logged inside, so the repair of the previews still gets its turn.
    co_await syncSystemOfflineMessages(userId);
    db().write(store::repairSessionPreviews, userId);
}

Task<> SyncService::prefetchUnread(QString userId)
{
    // The prefetches are not awaited one by one, so up to 20 can overlap.
    for (const SessionEntity& session : co_await db().read(firstUnread, userId))
        prefetch(userId, session);
}

Task<> SyncService::prefetch(QString userId, SessionEntity session)
{
    const auto newest = co_await db().read(store::getLastMessageOfSession, userId, session.sessionId);
    // The newest stored message is the one the session names, so the history is up to date at its
    // end and no request is needed.
    if (newest && newest->messageId == session.lastMessageId)
        co_return;
    co_await MessageSyncManager::instance().syncSessionHistory(userId, session.sessionId, prefetchedMessages);
    const auto page = co_await db().read(store::getMessagePage, userId, session.sessionId, prefetchedMessages);
    if (!page.isEmpty())
        SessionMemoryManager::instance().updateMessages(session.sessionId, page);
}

namespace {

using MemberCounts = QHash<QString, int>;

/// A family of the account's data that the service gives whole, or as its changes since the cursor's version.
struct Roster {
    const char* whole;
    const char* changes;
    // A pointer to member, so that fetchChanged can read either family's position from the same
    // cursor row.
    qint64 SyncCursorEntity::* since;
    Task<Json> (*fetchWhole)();
    Task<Json> (*fetchChanges)(qint64 since);
    /// `askedAt` is when the whole was asked for. The member counts are those the answer tells.
    MemberCounts (*storeWhole)(Db& db, const QString& owner, const Json& whole, qint64 askedAt);
    MemberCounts (*storeChanges)(Db& db, const QString& owner, const Json& changes);
};

// rosterOf uses the enum's value as the index, so the entries must stand in the order of Family:
// groups at 0, contacts at 1.
const Roster rosters[] = {
    {
        "triggerGroupBootstrap",
        "triggerGroupIncrementalSync",
        &SyncCursorEntity::groupSinceVersion,
        GroupApiService::fetchGroupBootstrap,
        GroupApiService::fetchGroupChanges,
        [](Db& db, const QString& owner, const Json& whole, qint64) {
            return sync::applyGroupBootstrap(db, owner, whole);
        },
        sync::applyGroupChanges,
    },
    {
        "triggerContactsBootstrap",
        "triggerContactsIncrementalSync",
        &SyncCursorEntity::friendSinceTime,
        ContactsApiService::fetchFriendBootstrap,
        ContactsApiService::fetchFriendChanges,
        [](Db& db, const QString& owner, const Json& whole, qint64 askedAt) {
            sync::applyContactsBootstrap(db, owner, whole, askedAt);
            // Contacts teach no member counts; the empty hash lets both families share one
            // signature.
            return MemberCounts();
        },
        [](Db& db, const QString& owner, const Json& changes) {
            sync::applyContactsChanges(db, owner, changes);
            return MemberCounts();
        },
    },
};

const Roster& rosterOf(SyncService::Family family)
{
    return rosters[int(family)];
}

} // namespace

Task<> SyncService::triggerGroupBootstrap(QString userId)
{
    return guarded(rosterOf(Family::groups).whole, userId, &SyncService::fetchWhole, Family::groups);
}

Task<> SyncService::triggerGroupIncrementalSync(QString userId)
{
    return guarded(rosterOf(Family::groups).changes, userId, &SyncService::fetchChanged, Family::groups);
}

Task<> SyncService::triggerContactsBootstrap(QString userId)
{
    return guarded(rosterOf(Family::contacts).whole, userId, &SyncService::fetchWhole, Family::contacts);
}

Task<> SyncService::triggerContactsIncrementalSync(QString userId)
{
    return guarded(rosterOf(Family::contacts).changes, userId, &SyncService::fetchChanged, Family::contacts);
}

Task<> SyncService::fetchWhole(QString userId, Family family)
{
    const Roster& roster = rosterOf(family);
    // Taken before asking, so that a change made while the answer travels is not skipped for good.
    const qint64 askedAt = nowMs();
    const Json whole = co_await roster.fetchWhole();
    // The counts reach the cache after the write has succeeded, so a rolled back answer leaves no
    // counts behind.
    GroupApiService::groupMemberCountCache().insert(co_await db().write(roster.storeWhole, userId, whole, askedAt));
}

Task<> SyncService::fetchChanged(QString userId, Family family)
{
    const Roster& roster = rosterOf(family);
    // An account without a cursor row gets a default cursor. The position is read anew on each
    // call, as an earlier answer may have moved it.
    const qint64 since = (co_await getCursor(userId)).value_or(SyncCursorEntity()).*roster.since;
    if (since == 0)
        co_return co_await fetchWhole(userId, family);
    const Json changes = co_await roster.fetchChanges(since);
    GroupApiService::groupMemberCountCache().insert(co_await db().write(roster.storeChanges, userId, changes));
}

Task<> SyncService::syncSystemOfflineMessages(QString userId)
{
    return guarded("syncSystemOfflineMessages", userId, &SyncService::fetchNotices);
}

Task<> SyncService::fetchNotices(QString userId)
{
    // The starting point comes from the stored notices themselves, so after a failed save the next
    // call asks for the same ones again.
    const qint64 minSeqNo = co_await db().read(sync::newestNoticeSeqNo, userId);
    const Json notices = co_await SyncApiService::fetchOfflineSystemMessages(minSeqNo);
    co_await db().write(sync::saveSystemNotices, userId, notices);
}

Task<> SyncService::syncGroupInviteRequests(QString userId)
{
    return guarded("syncGroupInviteRequests", userId, &SyncService::fetchInvitations);
}

Task<> SyncService::fetchInvitations(QString userId)
{
    QList<MessageEntity> cards;
    for (const Json& invitation : Json(co_await GroupApiService::fetchGroupInviteRequests()).items())
        if (const auto card = sync::invitationCard(invitation, userId))
            cards.append(*card);
    // All cards go into one write. The open chats are looked up here, after the answer has
    // arrived, since the user may have switched chats while it travelled.
    co_await db().write(store::saveMessages, cards,
                        store::SaveOptions{.openSessionIds = ActiveChatSession::openSessionIds()});
}

} // namespace ondrel
