#pragma once

#include "core/common/json.h"
#include "core/common/task.h"
#include "core/database/entities.h"
#include "core/database/watcher.h"

#include <QStringList>

// The members of the account's groups. A member who is a friend is read with the friend's remark and nickname. The
// lists and the count leave out those who have quit.

namespace ondrel::store {

/// Also one who has quit.
std::optional<GroupMemberEntity> getGroupMember(Db& db, const QString& owner, const QString& groupId,
                                                const QString& memberUserId);
void watchGroupMember(const QObject* context, const QString& owner, const QString& groupId, const QString& memberUserId,
                      Watcher<std::optional<GroupMemberEntity>> watcher);

QList<GroupMemberEntity> getGroupMembers(Db& db, const QString& owner, const QString& groupId);
QList<GroupMemberEntity> getGroupMembersByIds(Db& db, const QString& owner, const QString& groupId,
                                              const QStringList& memberUserIds);
/// No job but a series of them, awaited on the UI thread, so that a large group keeps nothing else waiting.
Task<QList<GroupMemberEntity>> getGroupMembersInChunks(QString owner, QString groupId);
/// The first 30 (the group's owner, administrators, the others by id), then the account and the group's owner if
/// missing.
QList<GroupMemberEntity> getGroupSettingsPreviewMembers(Db& db, const QString& owner, const QString& groupId,
                                                        const QString& groupOwnerId);
/// The group's owner, the account and the first `count` others by id, each found by its key: a first screen of a
/// large group, without its managers. In no order.
QList<GroupMemberEntity> getGroupMembersHead(Db& db, const QString& owner, const QString& groupId,
                                             const QString& groupOwnerId, int count);
int getGroupMemberCount(Db& db, const QString& owner, const QString& groupId);
/// Those who have quit included; 0 without members.
qint64 getGroupMembersMaxVersion(Db& db, const QString& owner, const QString& groupId);

/// The rows of a list of member objects; a list that is not one, or holds anything but objects, throws `Error`.
QList<GroupMemberEntity> parseGroupMembers(const QString& owner, const QString& groupId, const Json& rawMembers);
/// Each row replaces the stored one whole.
void saveGroupMembers(Db& db, const QList<GroupMemberEntity>& members);
void replaceGroupMembers(Db& db, const QString& owner, const QString& groupId, const QList<GroupMemberEntity>& members);
void replaceMultipleGroupMembers(Db& db, const QString& owner, const QStringList& groupIds,
                                 const QList<GroupMemberEntity>& members);
void deleteGroupMembers(Db& db, const QString& owner, const QString& groupId, const QStringList& memberUserIds);
void updateGroupMemberMuted(Db& db, const QString& owner, const QString& groupId, const QString& memberUserId,
                            bool value);
/// In every group.
void updateGroupMemberGlobalAvatar(Db& db, const QString& owner, const QString& userId, const QString& avatar);

} // namespace ondrel::store
