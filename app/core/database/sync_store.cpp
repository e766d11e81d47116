/*
 * Stores how far an owner's synchronisation has come and which events are known. Both writing
 * functions read before they write, so no other write may come between the two steps.
 */
#include "core/database/sync_store.h"

#include "core/database/db.h"

namespace ondrel::store {

std::optional<SyncCursorEntity> getSyncCursor(Db& db, const QString& owner)
{
    return db.first<SyncCursorEntity>(sql::ownerOnly, owner);
}

void updateSyncCursor(Db& db, const QString& owner, const SyncCursorUpdate& update)
{
    // The upsert writes the whole row, so cursors missing from the update are filled in from here.
    // Stored times of 100 for sessions and 50 for friends, with an update of 80 for friends, give
    // 100 and 80.
    const SyncCursorEntity stored = getSyncCursor(db, owner).value_or(SyncCursorEntity());
    db.upsert(SyncCursorEntity{
        .userId = owner,
        .sessionSinceTime = update.sessionSinceTime.value_or(stored.sessionSinceTime),
        .friendSinceTime = update.friendSinceTime.value_or(stored.friendSinceTime),
        .blacklistSinceTime = update.blacklistSinceTime.value_or(stored.blacklistSinceTime),
        .groupSinceVersion = update.groupSinceVersion.value_or(stored.groupSinceVersion),
        .eventSinceTime = update.eventSinceTime.value_or(stored.eventSinceTime),
    });
}

bool recordUserEvent(Db& db, const UserEventEntity& event)
{
    // The id counts per user: the same event id under another user is new.
    if (db.exists<UserEventEntity>(sql::ownerOnly + " AND event_id = ?2", event.userId, event.eventId))
        return false;
    db.insert(event);
    return true;
}

} // namespace ondrel::store
