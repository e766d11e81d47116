/*
 * Reads, changes and watches the friends, friend groups and blacklist of an account. The plain
 * functions work on the `Db` of a running job, while the watchers hand a query of the same kind to
 * the store. Apart from `getFriendRowsById`, the lists and counts of friends skip rows marked
 * deleted, whereas removing a friend drops the row itself. Several writes also reach into
 * sessions, messages or cached data, so that a friend's new name, removal or blacklisting shows
 * there too.
 */
#include "core/database/friend_store.h"

#include "core/common/message_type.h"
#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/cache_store.h"
#include "core/database/message_preview.h"
#include "core/database/message_store.h"
#include "core/database/session_store.h"
#include "core/database/store_helpers.h"

namespace ondrel::store {
namespace {

const std::string notDeleted = sql::ownerOnly + " AND deleted = 0";
/// Special care first, then by initial and nickname; `?2` is the limit.
const std::string contactsOrder = " ORDER BY is_special_care DESC, sort_key_initial, nickname";
const std::string firstInContactsOrder = notDeleted + contactsOrder + " LIMIT ?2";
const std::string oneFriend = sql::ownerOnly + " AND friend_id = ?2";
const std::string oneFriendOrUnowned = sql::ownerOrEmpty + " AND friend_id = ?2";

// `where` has to use `?1` for the owner and `?2` for the friend, as the value is bound to `?3`.
// `column` becomes part of the SQL text and so must be a literal name.
void setFlag(Db& db, const std::string& column, const std::string& where, const QString& owner, const QString& friendId,
             bool value)
{
    db.run("UPDATE friends SET " + column + " = ?3 WHERE " + where, owner, friendId, value);
}

void deleteConversation(Db& db, const QString& owner, const QString& friendId)
{
    // The bare id must stay last, for `removeLast` below takes it out. If friend 42 shares its
    // number with a group that has a session, the messages under `42` are kept.
    QStringList ids{resolveSessionId(friendId, owner), "p2p_" + friendId, friendId};
    const std::string peerSessions = sql::ownerOnly + " AND " + sql::oneToOneSession;
    for (const char* column : {"session_id", "target_id"})
        db.remove<SessionEntity>(peerSessions + " AND " + column + sql::inList(2), owner, ids);
    // Messages under the bare id may be those of a group of the same number.
    if (getSession(db, owner, SessionIdUtil::ofGroup(friendId)))
        ids.removeLast();
    db.remove<MessageEntity>(sql::ownerOrEmpty + " AND session_id" + sql::inList(2), owner, ids);
}

/// Whether the words of an ended friendship in the session's preview are merely what somebody wrote.
bool previewIsUserWritten(Db& db, const SessionEntity& session)
{
    // If the message that the preview names is stored, its type settles the matter. Otherwise the
    // newest one stands in for it and must also contain the words, since it may not be the message
    // shown.
    if (const auto last = getMessageByMessageId(db, session.userId, session.lastMessageId.value_or("")))
        return isUserWrittenType(last->type);
    const auto newest = getLastMessageOfSession(db, session.userId, session.sessionId);
    return newest && isUserWrittenType(newest->type) && newest->content.contains(friendshipEndedText);
}

void removeEndedFriendshipSessions(Db& db)
{
    // Looks through all accounts. The rows are read into a list first, so deleting sessions in the
    // loop does not disturb a running query.
    const auto sessions = db.select<SessionEntity>(
        sql::oneToOneSession + " AND (instr(last_message_content, ?1) OR instr(last_message, ?1))",
        QString(friendshipEndedText));
    for (const SessionEntity& session : sessions) {
        if (!previewIsUserWritten(db, session))
            deleteSession(db, session.userId, session.sessionId);
    }
}

void removeFriendRequestMessages(Db& db)
{
    // SQLite refuses a statement whose `INDEXED BY` index is missing or cannot serve the
    // condition, so `mayBeFriendRequest` and that index have to change together. Texts and invite
    // cards are left out by name and by code, as `type` may hold either.
    const auto candidates = db.select<MessageEntity>(
        "id IN (SELECT id FROM messages INDEXED BY idx_messages_friend_request WHERE " + sql::mayBeFriendRequest +
        ") AND type NOT IN ('text', '" + std::to_string(int(MessageType::Text)) + "', '" +
        std::to_string(int(MessageType::GroupInviteCard)) + "', 'group_invite_card') AND message_type <> " +
        std::to_string(int(MessageType::GroupInviteCard)));
    for (const MessageEntity& message : candidates) {
        const Json content = Json::parse(message.content);
        if (content.contains("applyTime") || content.contains("recvHeadImage"))
            db.remove<MessageEntity>("id = ?1", message.id);
    }
}

} // namespace

std::optional<FriendEntity> getFriend(Db& db, const QString& owner, const QString& friendId)
{
    return db.first<FriendEntity>(notDeleted + " AND friend_id = ?2", owner, friendId);
}

QList<FriendEntity> getAllFriends(Db& db, const QString& owner)
{
    return getFirstFriends(db, owner, 0);
}

QList<FriendEntity> getFirstFriends(Db& db, const QString& owner, int count)
{
    return db.select<FriendEntity>(firstInContactsOrder, owner, sql::limitOrAll(count));
}

// Includes rows marked deleted, unlike `getAllFriends`; the snapshot import takes the old presence
// from them.
QHash<QString, FriendEntity> getFriendRowsById(Db& db, const QString& owner)
{
    QHash<QString, FriendEntity> rows;
    for (const FriendEntity& row : db.select<FriendEntity>(sql::ownerOnly, owner))
        rows.insert(row.friendId, row);
    return rows;
}

QList<FriendEntity> searchFriendsByKeyword(Db& db, const QString& owner, const QString& keyword)
{
    // A blank keyword finds nobody, not everybody. The matching is done on the loaded rows and not
    // in SQL, so a search reads the account's whole list.
    const QString wanted = keyword.trimmed();
    if (wanted.isEmpty())
        return {};
    auto friends = db.select<FriendEntity>(notDeleted + " ORDER BY nickname", owner);
    friends.removeIf([&](const FriendEntity& row) {
        return !anyContains({row.nickname, row.showNickName, row.remarkNickName.value_or(""), row.friendId}, wanted);
    });
    return friends;
}

void watchFriend(const QObject* context, const QString& owner, const QString& friendId,
                 Watcher<std::optional<FriendEntity>> watcher)
{
    // The lambda copies owner and id, as it may outlive this call. Its parameter `db` is the
    // connection and hides the function `db()`, which gives the store.
    db().watch(context, Table::Friends, [=](Db& db) { return getFriend(db, owner, friendId); }, std::move(watcher));
}

void watchAllFriends(const QObject* context, const QString& owner, int limit, Watcher<QList<FriendEntity>> watcher,
                     OnWatchError onError)
{
    const auto query = [=](Db& db) { return getFirstFriends(db, owner, limit); };
    db().watch(context, Table::Friends, query, std::move(watcher), std::move(onError));
}

void watchDefaultFriendsCount(const QObject* context, const QString& owner, Watcher<int> watcher)
{
    const auto query = [=](Db& db) {
        // A friend in no group has a null or a 0 there, which `coalesce` makes the same. Of three
        // friends with the groups null, 0 and 5, two count, unless they are under special care.
        const std::string ungrouped = notDeleted + " AND is_special_care = 0 AND coalesce(group_id, 0) = 0";
        return db.value<int>("SELECT count(*) FROM friends WHERE " + ungrouped, owner).value_or(0);
    };
    db().watch(context, Table::Friends, query, std::move(watcher));
}

int countFriends(Db& db, const QString& owner)
{
    return db.value<int>("SELECT count(*) FROM friends WHERE " + notDeleted, owner).value_or(0);
}

void watchFriendsCount(const QObject* context, const QString& owner, Watcher<int> watcher)
{
    db().watch(context, Table::Friends, [=](Db& db) { return countFriends(db, owner); }, std::move(watcher));
}

void updateFriendRemark(Db& db, const QString& owner, const QString& friendId, const QString& remark)
{
    const auto stored = db.first<FriendEntity>(oneFriend, owner, friendId);
    // An emptied remark falls back on the nickname: with the nickname Ann, the remark Work shows
    // Work, and clearing it shows Ann again. If neither is there, the shown names below are left
    // as they are.
    const QString shownName = filledOr(remark, stored ? stored->nickname : QString());
    db.run("UPDATE friends SET remark_nick_name = ?3 WHERE " + oneFriend, owner, friendId, remark);
    db.run("UPDATE group_members SET remark_nick_name = ?3 WHERE user_id = ?1 AND member_user_id = ?2", owner, friendId,
           remark);
    if (shownName.isEmpty())
        return;
    db.run("UPDATE friends SET show_nick_name = ?3 WHERE " + oneFriend, owner, friendId, shownName);
    db.run("UPDATE sessions SET name = ?3 WHERE " + sql::ownerOrEmpty + " AND target_id = ?2 AND " +
               sql::oneToOneSession,
           owner, friendId, shownName);
}

void updateFriendAvatar(Db& db, const QString& owner, const QString& friendId, const QString& avatar)
{
    db.run("UPDATE friends SET head_image = ?3 WHERE " + oneFriend, owner, friendId, avatar);
}

// Changes the friend's row alone, and one of no account with the same friend id; a session has an
// `isTop` of its own, which stays as it is.
void updateFriendTop(Db& db, const QString& owner, const QString& friendId, bool value)
{
    setFlag(db, "is_top", oneFriendOrUnowned, owner, friendId, value);
}

void updateFriendDnd(Db& db, const QString& owner, const QString& friendId, bool value)
{
    setFlag(db, "is_dnd", oneFriendOrUnowned, owner, friendId, value);
}

void updateFriendSpecialCare(Db& db, const QString& owner, const QString& friendId, bool value)
{
    setFlag(db, "is_special_care", oneFriendOrUnowned, owner, friendId, value);
}

// An absent `groupId` takes the friends out of their group. The ids are bound as one value, so the
// SQL text is the same for a list of any length.
void moveFriendsToGroup(Db& db, const QString& owner, const QStringList& friendIds, std::optional<qint64> groupId)
{
    db.run("UPDATE friends SET group_id = ?3 WHERE user_id = ?1 AND friend_id" + sql::inList(2), owner, friendIds,
           groupId);
}

void updateFriendMomentsPrivacy(Db& db, const QString& owner, const QString& friendId, const MomentsPrivacy& privacy)
{
    if (privacy.noAllowHimLook)
        setFlag(db, "no_allow_him_look", oneFriend, owner, friendId, *privacy.noAllowHimLook);
    if (privacy.noLookHim)
        setFlag(db, "no_look_him", oneFriend, owner, friendId, *privacy.noLookHim);
}

QList<FriendEntity> getMomentsFlaggedFriends(Db& db, const QString& owner, MomentsFlag flag)
{
    const std::string column = flag == MomentsFlag::noAllowHimLook ? "no_allow_him_look" : "no_look_him";
    // An account may have a row for itself among its friends; `friend_id != ?1` leaves it out.
    return db.select<FriendEntity>(notDeleted + " AND friend_id != ?1 AND " + column + " = 1" + contactsOrder, owner);
}

void watchMomentsFlaggedFriends(const QObject* context, const QString& owner, MomentsFlag flag,
                                Watcher<QList<FriendEntity>> watcher, OnWatchError onError)
{
    const auto query = [=](Db& db) { return getMomentsFlaggedFriends(db, owner, flag); };
    db().watch(context, Table::Friends, query, std::move(watcher), std::move(onError));
}

void localDeleteFriend(Db& db, const QString& owner, const QString& friendId, bool clearMessages)
{
    deleteFriends(db, owner, {friendId});
    // The cached first page of moments is a side matter: a failure to drop it is logged and the
    // friend stays deleted.
    logFailureOf("localDeleteFriend", db, [&] {
        db.remove<GeneralCacheEntity>(sql::ownerOrEmpty + " AND cache_key = ?2", owner,
                                      QString(CacheKey::momentsFirstPage));
    });
    if (clearMessages)
        deleteConversation(db, owner, friendId);
}

void deleteFriends(Db& db, const QString& owner, const QStringList& friendIds)
{
    db.remove<FriendEntity>(sql::ownerOrEmpty + " AND friend_id" + sql::inList(2), owner, friendIds);
}

// Covers the rows of all accounts. The steps share one `logFailureOf`, so a failure in one skips
// those after it.
void cleanupInvalidFriends(Db& db)
{
    logFailureOf("cleanupInvalidFriends", db, [&] {
        db.remove<FriendEntity>("friend_id = ''");
        removeEndedFriendshipSessions(db);
        removeFriendRequestMessages(db);
    });
}

void watchAllFriendGroups(const QObject* context, const QString& owner, Watcher<QList<FriendGroupEntity>> watcher,
                          OnWatchError onError)
{
    const auto query = [=](Db& db) { return db.select<FriendGroupEntity>(notDeleted + " ORDER BY sort_no", owner); };
    db().watch(context, Table::FriendGroups, query, std::move(watcher), std::move(onError));
}

void saveFriendGroup(Db& db, const FriendGroupEntity& group)
{
    db.upsert(group);
}

// One condition fits both tables, since each has `user_id` and `group_id`. The members stay
// friends and merely lose their group.
void deleteFriendGroup(Db& db, const QString& owner, qint64 groupId)
{
    const std::string inGroup = sql::ownerOnly + " AND group_id = ?2";
    db.remove<FriendGroupEntity>(inGroup, owner, groupId);
    db.run("UPDATE friends SET group_id = NULL WHERE " + inGroup, owner, groupId);
}

void watchAllBlacklists(const QObject* context, const QString& owner, Watcher<QList<BlacklistEntity>> watcher,
                        OnWatchError onError)
{
    const auto query = [=](Db& db) {
        return db.select<BlacklistEntity>(sql::ownerOnly + " ORDER BY create_time DESC", owner);
    };
    db().watch(context, Table::Blacklists, query, std::move(watcher), std::move(onError));
}

void localAddBlacklist(Db& db, BlacklistEntity entry)
{
    const QString owner = entry.userId;
    const QString target = entry.targetUserId;
    if (owner.isEmpty() || target.isEmpty())
        return;
    // Fills just what is still empty, so the order of the calls is the order of preference: the
    // entry itself, the stored entry, the friend's row.
    const auto fillFrom = [&](const QString& name, const QString& avatar) {
        entry.nickname = filledOr(entry.nickname, name);
        entry.headImageThumb = filledOr(entry.headImageThumb, avatar);
    };
    if (const auto stored = db.first<BlacklistEntity>(sql::ownerOnly + " AND target_user_id = ?2", owner, target))
        fillFrom(stored->nickname, stored->headImageThumb);
    // The empty owner sorts last in descending order, so the account's own row wins over one of no
    // account. With no remark, the shown name Annie and the nickname Ann, an unnamed entry becomes
    // Annie.
    if (const auto row = db.first<FriendEntity>(oneFriendOrUnowned + " ORDER BY user_id DESC", owner, target)) {
        fillFrom(filledOr(row->remarkNickName.value_or(""), filledOr(row->showNickName, row->nickname)),
                 row->headImage);
    }
    db.upsert(entry);
    // For owner 5 and target 9 the ids are `9`, `p2p_5_9` and `p2p_9_5`. A group's session, of
    // type 2, may also be called `9` and is kept. The messages are not touched.
    db.remove<SessionEntity>(
        sql::ownerOnly + " AND session_id IN (?2, 'p2p_' || ?1 || '_' || ?2, 'p2p_' || ?2 || '_' || ?1) AND type <> 2",
        owner, target);
}

void localRemoveBlacklist(Db& db, const QString& owner, const QString& targetUserId)
{
    db.remove<BlacklistEntity>(sql::ownerOnly + " AND target_user_id = ?2", owner, targetUserId);
}

bool isBlacklisted(Db& db, const QString& owner, const QString& targetUserId)
{
    return db.first<BlacklistEntity>(sql::ownerOnly + " AND target_user_id = ?2", owner, targetUserId).has_value();
}

} // namespace ondrel::store
