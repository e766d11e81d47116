#pragma once

#include "core/common/task.h"
#include "services/account/account_bound.h"

#include <QSet>

namespace ondrel {

/// Pulls the newest page of a conversation into the store, so that its chat opens with something to show.
class MessageSyncManager : public AccountBound {
public:
    static MessageSyncManager& instance();

    /// Does nothing while a pull of the same conversation runs. Never fails.
    Task<> syncSessionHistory(QString userId, QString sessionId, int limit);
    /// Pulls the conversations one after the other and gives what the store then holds to the memory cache. Never
    /// fails.
    Task<> warmHistories(QString userId, QStringList sessionIds);

private:
    QSet<QString> m_syncing;
};

} // namespace ondrel
