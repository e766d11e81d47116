#pragma once

#include "core/common/json.h"
#include "core/database/entities.h"

// Each of these is one job of the store: an answer is stored together with its cursors, or not at all.

namespace ondrel {

class Db;

namespace sync {

/// "/home/bootstrap".
void applyBootstrap(Db& db, const QString& owner, const Json& snapshot);
/// "/home/sync". Gives the events that were new.
QList<UserEventEntity> applySyncResponse(Db& db, const QString& owner, const Json& response);

/// "/group/bootstrap" and "/group/changes". Both give the member counts that they learned, by group id.
QHash<QString, int> applyGroupBootstrap(Db& db, const QString& owner, const Json& snapshot);
QHash<QString, int> applyGroupChanges(Db& db, const QString& owner, const Json& changes);

/// "/friend/bootstrap", as it stood no earlier than `askedAt`, and "/friend/changes".
void applyContactsBootstrap(Db& db, const QString& owner, const Json& snapshot, qint64 askedAt);
void applyContactsChanges(Db& db, const QString& owner, const Json& changes);

/// The sequence number of the newest stored system notice.
qint64 newestNoticeSeqNo(Db& db, const QString& owner);
void saveSystemNotices(Db& db, const QString& owner, const Json& notices);

} // namespace sync

} // namespace ondrel
