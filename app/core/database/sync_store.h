#pragma once

#include "core/database/entities.h"

// How far the synchronisation of an account has come.

namespace ondrel {
class Db;
}

namespace ondrel::store {

std::optional<SyncCursorEntity> getSyncCursor(Db& db, const QString& owner);

/// An absent cursor keeps its stored value, or is 0 in a new row.
struct SyncCursorUpdate {
    std::optional<qint64> sessionSinceTime;
    std::optional<qint64> friendSinceTime;
    std::optional<qint64> blacklistSinceTime;
    std::optional<qint64> groupSinceVersion;
    std::optional<qint64> eventSinceTime;
};
void updateSyncCursor(Db& db, const QString& owner, const SyncCursorUpdate& update);

/// False, and nothing is written, when the event is known already.
bool recordUserEvent(Db& db, const UserEventEntity& event);

} // namespace ondrel::store
