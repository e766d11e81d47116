#pragma once

#include "core/common/json.h"
#include "core/database/entities.h"
#include "core/database/watcher.h"

#include <QHash>
#include <QStringList>

// The account's friends, friend groups and blacklist. The reads leave out rows marked deleted, unless they say
// otherwise.

namespace ondrel::store {

std::optional<FriendEntity> getFriend(Db& db, const QString& owner, const QString& friendId);
/// Special care first, then by initial and nickname, as the contacts list shows them.
QList<FriendEntity> getAllFriends(Db& db, const QString& owner);
/// The first of `getAllFriends`, such as a first screen of thousands. A `count` below 1 means all.
QList<FriendEntity> getFirstFriends(Db& db, const QString& owner, int count);
/// By friend id, rows marked deleted included.
QHash<QString, FriendEntity> getFriendRowsById(Db& db, const QString& owner);
/// Those with the keyword in a name, the remark or the id, by nickname; none for a blank keyword.
QList<FriendEntity> searchFriendsByKeyword(Db& db, const QString& owner, const QString& keyword);

void watchFriend(const QObject* context, const QString& owner, const QString& friendId,
                 Watcher<std::optional<FriendEntity>> watcher);
/// Special care first, then by initial and nickname. A `limit` below 1 means all.
void watchAllFriends(const QObject* context, const QString& owner, int limit, Watcher<QList<FriendEntity>> watcher,
                     OnWatchError onError = {});
/// The friends in no friend group and not under special care.
void watchDefaultFriendsCount(const QObject* context, const QString& owner, Watcher<int> watcher);
/// All the friends, beyond any window.
int countFriends(Db& db, const QString& owner);
void watchFriendsCount(const QObject* context, const QString& owner, Watcher<int> watcher);

/// Merges a friend object or a plain profile into the stored friend. The profile of a stranger is ignored.
void saveFriendFromJson(Db& db, const QString& owner, const Json& object);
/// Each object of the list replaces the stored row, of which only presence survives; `groupId` overrides the objects'.
void saveFriendsFromJsonBatch(Db& db, const QString& owner, const Json& list, std::optional<qint64> groupId);
/// Replaces the friend groups and the blacklist and writes every friend of the server's contact snapshot. Fails on a
/// list that is none or holds anything but objects.
void saveFriendBootstrap(Db& db, const QString& owner, const Json& snapshot);

/// Also renames the friend's session and member rows.
void updateFriendRemark(Db& db, const QString& owner, const QString& friendId, const QString& remark);
void updateFriendAvatar(Db& db, const QString& owner, const QString& friendId, const QString& avatar);
void updateFriendTop(Db& db, const QString& owner, const QString& friendId, bool value);
void updateFriendDnd(Db& db, const QString& owner, const QString& friendId, bool value);
void updateFriendSpecialCare(Db& db, const QString& owner, const QString& friendId, bool value);
void moveFriendsToGroup(Db& db, const QString& owner, const QStringList& friendIds, std::optional<qint64> groupId);

/// An absent flag stays as it is.
struct MomentsPrivacy {
    std::optional<bool> noAllowHimLook;
    std::optional<bool> noLookHim;
};
void updateFriendMomentsPrivacy(Db& db, const QString& owner, const QString& friendId, const MomentsPrivacy& privacy);
/// Those who may not see the account's moments, or whose moments it does not see.
enum class MomentsFlag { noAllowHimLook, noLookHim };
/// Every friend with the flag set, in the order of `getAllFriends`; never the account itself.
QList<FriendEntity> getMomentsFlaggedFriends(Db& db, const QString& owner, MomentsFlag flag);
void watchMomentsFlaggedFriends(const QObject* context, const QString& owner, MomentsFlag flag,
                                Watcher<QList<FriendEntity>> watcher, OnWatchError onError = {});

/// Also drops the cached moments feed and, with `clearMessages`, the conversation.
void localDeleteFriend(Db& db, const QString& owner, const QString& friendId, bool clearMessages);
/// The friend rows alone.
void deleteFriends(Db& db, const QString& owner, const QStringList& friendIds);
/// Removes, for all accounts, what ended friendships and friend requests have left behind. The store runs it at start.
void cleanupInvalidFriends(Db& db);

/// By `sortNo`.
void watchAllFriendGroups(const QObject* context, const QString& owner, Watcher<QList<FriendGroupEntity>> watcher,
                          OnWatchError onError = {});
/// The row for a friend-group object of the server.
FriendGroupEntity parseFriendGroup(const QString& owner, const Json& object);
void saveFriendGroup(Db& db, const FriendGroupEntity& group);
/// Its friends fall back to no group.
void deleteFriendGroup(Db& db, const QString& owner, qint64 groupId);

/// The most recently blocked first.
void watchAllBlacklists(const QObject* context, const QString& owner, Watcher<QList<BlacklistEntity>> watcher,
                        OnWatchError onError = {});
/// Fills an empty name or avatar from what is stored, and takes the conversation off the list.
void localAddBlacklist(Db& db, BlacklistEntity entry);
void localRemoveBlacklist(Db& db, const QString& owner, const QString& targetUserId);
bool isBlacklisted(Db& db, const QString& owner, const QString& targetUserId);

} // namespace ondrel::store
