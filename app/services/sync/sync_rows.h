#pragma once

#include "core/common/json.h"
#include "core/database/entities.h"

// From the service's objects to rows. Safe on any thread; a malformed object throws `Error`, which rolls the job back.

namespace ondrel {

class Db;

namespace sync {

/// The elements of a list that may be absent.
QList<Json> listIn(const Json& list);
QList<Json> objectsIn(const Json& list);
/// The ids that are not empty, as texts.
QStringList idsIn(const Json& list);
qint64 strictInteger(const Json& value, qint64 fallback = 0);

/// Merges session objects into the stored conversations. A change does not bring back a group that was left; a
/// snapshot has the last word.
void saveSessions(Db& db, const QString& owner, const QList<Json>& objects, bool isSnapshot);

/// The group lists read their flags more leniently than "/home/sync" does.
enum class GroupFlags { TrueOnly, Lenient };
void saveGroups(Db& db, const QString& owner, const QList<Json>& objects, GroupFlags flags);

BlacklistEntity blacklistRow(const Json& object, const QString& owner);
UserEventEntity eventRow(const Json& object, const QString& owner);

/// None for an invitation without an id or a party.
std::optional<MessageEntity> invitationCard(const Json& invitation, const QString& owner);

} // namespace sync

} // namespace ondrel
