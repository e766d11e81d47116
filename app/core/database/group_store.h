#pragma once

#include "core/common/json.h"
#include "core/database/entities.h"
#include "core/database/watcher.h"

// The account's groups. A `groupId` is the bare id.

namespace ondrel::store {

std::optional<GroupSummaryEntity> getGroupSummary(Db& db, const QString& owner, const QString& groupId);
/// Those that the account has quit included.
QList<GroupSummaryEntity> getAllGroups(Db& db, const QString& owner);
/// The groups not quit with the keyword in a name or the id, by name; none for a blank keyword.
QList<GroupSummaryEntity> searchGroupsByKeyword(Db& db, const QString& owner, const QString& keyword);

void watchGroupSummary(const QObject* context, const QString& owner, const QString& groupId,
                       Watcher<std::optional<GroupSummaryEntity>> watcher);
/// The groups not quit: pinned first, then by id as text.
void watchAllGroupSummaries(const QObject* context, const QString& owner, Watcher<QList<GroupSummaryEntity>> watcher,
                            OnWatchError onError = {});

/// Sets every permission switch from a group object of the server; an absent key gives the switch's default.
void readGroupPermissions(GroupSummaryEntity& group, const Json& object);

/// Merges a group object of the server into the stored row, and carries its premium flag and level to the session.
void updateGroupSummaryFromMap(Db& db, const QString& owner, const QString& groupId, const Json& object);
/// A group as "/group/find" describes it, with its pinned message.
void saveGroupInfo(Db& db, const QString& owner, const QString& groupId, const Json& info);
/// Replaces the stored row whole.
void saveGroupSummary(Db& db, const GroupSummaryEntity& group);

void markGroupAsQuit(Db& db, const QString& owner, const QString& groupId);
void updateGroupQuit(Db& db, const QString& owner, const QString& groupId, bool value);
void updateGroupAllMuted(Db& db, const QString& owner, const QString& groupId, bool value);
void updateGroupForbidModifyNick(Db& db, const QString& owner, const QString& groupId, bool value);
void updateGroupAllowInvite(Db& db, const QString& owner, const QString& groupId, bool value);
void updateGroupAllowShareCard(Db& db, const QString& owner, const QString& groupId, bool value);

} // namespace ondrel::store
