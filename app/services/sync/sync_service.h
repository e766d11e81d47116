#pragma once

#include "core/common/task.h"
#include "core/database/entities.h"
#include "services/account/account_bound.h"
#include "services/message/message_providers.h"

#include <QDeadlineTimer>

namespace ondrel {

/// Keeps the store of the signed-in account in step with the service. It runs by itself when a session starts, when the
/// socket has logged in and when the user returns to the window. No operation fails towards its caller, and each does
/// nothing for an account that is not the signed-in one.
class SyncService : public AccountBound {
public:
    static SyncService& instance();
    SyncService();

    bool isSyncing() const { return m_isSyncing.get(); }
    const State<bool>& isSyncingNotifier() const { return m_isSyncing; }
    /// What a bootstrap is doing; none otherwise.
    const State<std::optional<QString>>& statusText() const { return m_statusText; }

    /// The bootstrap for an account with nothing stored, else the changes since its cursors. A request that comes too
    /// soon after another is dropped.
    Task<> triggerSync(QString userId, bool fromResume = false);

    Task<> triggerGroupBootstrap(QString userId);
    Task<> triggerGroupIncrementalSync(QString userId);
    Task<> triggerContactsBootstrap(QString userId);
    Task<> triggerContactsIncrementalSync(QString userId);
    Task<> syncSystemOfflineMessages(QString userId);
    /// Stores each pending group invitation as a card in the chat with its other party.
    Task<> syncGroupInviteRequests(QString userId);

    static Task<std::optional<SyncCursorEntity>> getCursor(const QString& userId);

    /// The families that are fetched whole or as their changes, each with its own cursor.
    enum class Family { groups, contacts };

private:
    void resetForAccount() override;
    /// Runs `step` for the signed-in account, and only logs its failure.
    template <class... Args>
    Task<> guarded(const char* name, QString userId, Task<> (SyncService::*step)(QString, Args...), Args... args);

    Task<> synchronise(QString userId);
    Task<> fetchChanges(QString userId, SyncCursorEntity cursor);
    Task<> prefetchUnread(QString userId);
    Task<> prefetch(QString userId, SessionEntity session);
    Task<> fetchWhole(QString userId, Family family);
    /// The changes since the family's cursor; the whole when it has none.
    Task<> fetchChanged(QString userId, Family family);
    Task<> fetchNotices(QString userId);
    Task<> fetchInvitations(QString userId);

    // The bootstrap, in sync_bootstrap.cpp.
    Task<> triggerBootstrap(QString userId);
    Task<> fetchSnapshot(QString userId);
    Task<> initialiseHeavily(QString userId);
    Task<> syncHistoryTask(QString userId, QList<SessionEntity> sessions);
    Task<> syncGroupNoticesTask(QString userId, QStringList groupIds);
    Task<> preloadGroup(QString userId, QString groupId);
    Task<> syncMembersTask(QString userId, QStringList groupIds);
    Task<> syncMembersInBackground(QString userId, QStringList groupIds);
    Task<> loadMembers(QString userId, QString groupId, std::chrono::milliseconds wait);

    State<bool>& m_isSyncing = synchronisingProvider();
    State<std::optional<QString>> m_statusText;
    /// While these last, a running synchronisation blocks another, and a resume another resume.
    QDeadlineTimer m_runningWindow;
    QDeadlineTimer m_resumeWindow;
    bool m_resumeSyncRunning = false;
    bool m_pendingResync = false;
};

inline const State<bool>& isSyncingProvider()
{
    return SyncService::instance().isSyncingNotifier();
}

inline const State<std::optional<QString>>& syncStatusTextProvider()
{
    return SyncService::instance().statusText();
}

} // namespace ondrel
