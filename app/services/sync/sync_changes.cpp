/*
 * Applies the server's snapshots and change lists to the store, working on the Db that the caller
 * hands in. Snapshots fill in whole lists, while change lists name rows to save and ids to delete
 * or mark. Beside the rows, the functions keep the sync cursors, which record how far each kind of
 * data has been taken over. Some also report back: the events that were newly recorded, or the
 * member counts the server gave for its groups, by group id.
 */
#include "services/sync/sync_changes.h"

#include "core/common/message_type.h"
#include "core/common/session_id_util.h"
#include "core/database/cache_store.h"
#include "core/database/friend_store.h"
#include "core/database/group_store.h"
#include "core/database/message_store.h"
#include "core/database/session_store.h"
#include "core/database/sync_store.h"
#include "services/message/server_message.h"
#include "services/sync/sync_rows.h"

namespace ondrel::sync {

namespace {

/// A cursor moves only to a number.
std::optional<qint64> cursorIn(const Json& value)
{
    return value.isNumber() ? value.optInteger() : std::nullopt;
}

// Turns a cursor of 0 or less into no value. A missing cursor fails the comparison as well,
// because an empty optional ranks below every number.
std::optional<qint64> ifPositive(std::optional<qint64> cursor)
{
    return cursor >= 1 ? cursor : std::nullopt;
}

// Gives the inner object of a reply shaped like {"data": {...}} and otherwise the reply itself, so
// that callers read both forms alike.
Json unwrapped(const Json& reply)
{
    return reply["data"].isObject() ? reply["data"] : reply;
}

/// Also the friend groups, which both the contacts' and the home's changes carry.
void applyFriends(Db& db, const QString& owner, const Json& changes)
{
    if (!listIn(changes["updatedFriends"]).isEmpty())
        store::saveFriendsFromJsonBatch(db, owner, changes["updatedFriends"], std::nullopt);
    store::deleteFriends(db, owner, idsIn(changes["deletedFriendIds"]));
    for (const Json& object : objectsIn(changes["updatedGroups"])) {
        const FriendGroupEntity group = store::parseFriendGroup(owner, object);
        store::saveFriendGroup(db, group);
        // Friends that come inside a group are saved with that group's id, whereas the plain list
        // above is saved without one.
        if (object["friends"].isArray())
            store::saveFriendsFromJsonBatch(db, owner, object["friends"], group.groupId);
    }
    for (const Json& groupId : listIn(changes["deletedGroupIds"]))
        if (groupId.integer() > 0)
            store::deleteFriendGroup(db, owner, groupId.integer());
}

void applyGroups(Db& db, const QString& owner, const Json& changes, GroupFlags flags)
{
    saveGroups(db, owner, objectsIn(changes["updatedGroups"]), flags);
    // The group's row stays and is only marked as quit; SessionMerger reads that mark to leave out
    // sessions of groups that are gone.
    for (const QString& groupId : idsIn(changes["removedGroupIds"]))
        store::updateGroupQuit(db, owner, groupId, true);
}

// Groups without a positive memberCount are left out, so a missing key means unknown, not zero. If
// a group occurs twice, the later count replaces the earlier.
QHash<QString, int> memberCountsOf(const QList<Json>& groups)
{
    QHash<QString, int> counts;
    for (const Json& group : groups)
        if (const qint64 count = group["memberCount"].integer(); count > 0)
            counts.insert(group.first("id", "groupId").text(), int(count));
    return counts;
}

} // namespace

void applyBootstrap(Db& db, const QString& owner, const Json& snapshot)
{
    const auto cursor = [&](const char* key) { return strictInteger(snapshot[key]); };
    qint64 sessionCursor = 0;
    // The last key with a value other than 0 wins: 100, 200 and 0 in this order give 200, and a
    // sessionSinceTime of 300 would give 300.
    for (const char* key : {"eventSinceTime", "serverTime", "sessionSinceTime"})
        sessionCursor = cursor(key) != 0 ? cursor(key) : sessionCursor;
    // The friend, blacklist and group cursors are passed on only when positive, while the session
    // and event cursors go through even at 0.
    store::updateSyncCursor(db, owner,
                            {sessionCursor, ifPositive(cursor("friendSinceTime")),
                             ifPositive(cursor("blacklistSinceTime")), ifPositive(cursor("groupSinceVersion")),
                             cursor("eventSinceTime")});
    saveSessions(db, owner, objectsIn(snapshot["sessions"]), true);
}

QList<UserEventEntity> applySyncResponse(Db& db, const QString& owner, const Json& response)
{
    const Json sessions = response["sessionChanges"], friends = response["friendChanges"],
               blacklist = response["blacklistChanges"], groups = response["groupChanges"],
               events = response["eventChanges"];
    store::updateSyncCursor(db, owner,
                            {cursorIn(sessions["nextSinceTime"]), ifPositive(cursorIn(friends["nextSinceTime"])),
                             ifPositive(cursorIn(blacklist["nextSinceTime"])),
                             ifPositive(cursorIn(groups["nextSinceVersion"])), cursorIn(events["nextSinceTime"])});

    // The merge sees the groups as they were before this reply, since applyGroups runs further
    // down. Deletions follow the save, so a session named in both lists ends up deleted.
    saveSessions(db, owner, objectsIn(sessions["updatedSessions"]), false);
    for (const QString& sessionId : idsIn(sessions["deletedSessionIds"]))
        store::deleteSession(db, owner, sessionId);
    applyFriends(db, owner, friends);
    for (const Json& entry : objectsIn(blacklist["updatedList"]))
        store::localAddBlacklist(db, blacklistRow(entry, owner));
    for (const QString& userId : idsIn(blacklist["removedUserIds"]))
        store::localRemoveBlacklist(db, owner, userId);
    applyGroups(db, owner, groups, GroupFlags::TrueOnly);

    QList<UserEventEntity> fresh;
    for (const Json& object : objectsIn(events["events"])) {
        const UserEventEntity event = eventRow(object, owner);
        // When recordUserEvent answers false, the event is neither acted on nor returned to the
        // caller.
        if (!store::recordUserEvent(db, event))
            continue;
        // Runs after applyGroups, so that a group updated in the same reply still ends up marked
        // as quit.
        if (MessageType(event.eventType) == MessageType::GroupLeft && event.sessionId)
            store::updateGroupQuit(db, owner, SessionIdUtil::groupIdOf(*event.sessionId), true);
        fresh.append(event);
    }
    return fresh;
}

QHash<QString, int> applyGroupBootstrap(Db& db, const QString& owner, const Json& snapshot)
{
    QList<Json> groups;
    for (const char* key : {"createdGroups", "joinedGroups", "groups"})
        groups += objectsIn(unwrapped(snapshot)[key].array());
    if (groups.isEmpty())
        return {};
    saveGroups(db, owner, groups, GroupFlags::Lenient);
    // Raises a missing or zero version to 1 and leaves others alone: 0 becomes 1, 57 stays 57.
    if (store::getSyncCursor(db, owner).value_or(SyncCursorEntity()).groupSinceVersion < 1)
        store::updateSyncCursor(db, owner, {.groupSinceVersion = 1});
    return memberCountsOf(groups);
}

QHash<QString, int> applyGroupChanges(Db& db, const QString& owner, const Json& changes)
{
    const Json body = unwrapped(changes);
    store::updateSyncCursor(db, owner, {.groupSinceVersion = cursorIn(body["nextSinceVersion"])});
    applyGroups(db, owner, body, GroupFlags::Lenient);
    return memberCountsOf(body["updatedGroups"].items());
}

void applyContactsBootstrap(Db& db, const QString& owner, const Json& snapshot, qint64 askedAt)
{
    if (!snapshot.isObject())
        return;
    store::saveFriendBootstrap(db, owner, unwrapped(snapshot));
    // Both cursors take the caller's askedAt, not a time from the reply. If it was taken before
    // the request, changes made while the reply travelled still lie after the cursors.
    store::updateSyncCursor(db, owner, {.friendSinceTime = askedAt, .blacklistSinceTime = askedAt});
}

void applyContactsChanges(Db& db, const QString& owner, const Json& changes)
{
    const Json body = unwrapped(changes);
    store::updateSyncCursor(db, owner, {.friendSinceTime = cursorIn(body["nextSinceTime"])});
    applyFriends(db, owner, body);
}

qint64 newestNoticeSeqNo(Db& db, const QString& owner)
{
    // value(0) gives a default entity when no system notice is stored, so the empty page needs no
    // check of its own.
    const MessageEntity newest = store::getMessagePage(db, owner, SessionIdUtil::systemNotification, 1).value(0);
    return Json::parse(newest.extraJson.value_or(QString()))["seqNo"].integer();
}

void saveSystemNotices(Db& db, const QString& owner, const Json& notices)
{
    QList<MessageEntity> messages;
    bool anyNew = false;
    for (const Json& notice : objectsIn(notices)) {
        messages.append(systemNoticeFromServer(notice, owner));
        // Has to be asked before saveMessages, after which the notices of this very batch could be
        // found. Once one notice is unknown, the remaining lookups are skipped.
        anyNew = anyNew || !store::getMessageByMessageId(db, owner, messages.last().messageId);
    }
    if (messages.isEmpty())
        return;
    store::saveMessages(db, messages, {.isHistorySync = true});
    // The session is updated once for the whole batch, from the last notice in list order; anyNew
    // tells whether at least one was not stored before.
    store::updateSessionOnMessage(db, owner, SessionIdUtil::systemNotification, messages.last(), anyNew);
}

} // namespace ondrel::sync
