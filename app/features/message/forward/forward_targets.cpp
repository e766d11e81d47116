/*
 * Decides who can receive a forward and turns a chosen row's key into the ids needed for sending.
 * readForwardCandidates merges conversations, groups and friends into one list without repeats.
 * resolveForwardTarget later starts from the key alone, looks for a stored private conversation
 * and otherwise derives the ids from the key. Both rest on the same convention, a prefixed key for
 * groups, and on peerOf for the other side of a private chat.
 */
#include "features/message/forward/forward_targets.h"

#include "core/common/json.h"
#include "core/common/session_id_util.h"
#include "core/database/friend_store.h"
#include "core/database/group_store.h"
#include "core/database/session_store.h"
#include "services/people/people_rows.h"

#include <QSet>

namespace ondrel {

namespace {

// Either sign is enough, so a group session stored without the prefix is recognised by its type.
bool isGroupSession(const SessionEntity& session)
{
    return session.type == SessionType::group || SessionIdUtil::isGroup(session.sessionId);
}

// Gives one group the same key however its session was stored, which the search for repeats relies
// on. A group session "x1" with target "42" yields "group_42"; without a target its own id is
// used.
QString groupKeyOf(const SessionEntity& session)
{
    const bool isPrefixed = SessionIdUtil::isGroup(session.sessionId);
    return SessionIdUtil::ofGroup(isPrefixed ? session.sessionId : session.targetId.value_or(session.sessionId));
}

// The target id is preferred, unless it is empty or is itself a private session id; then the
// session's own id is taken apart.
QString peerOf(const SessionEntity& session, const QString& owner)
{
    const QString target = session.targetId.value_or(QString());
    return SessionIdUtil::peerIdOf(target.isEmpty() || SessionIdUtil::isP2p(target) ? session.sessionId : target,
                                   owner);
}

bool isNotices(const SessionEntity& session)
{
    return session.type == SessionType::system || session.sessionId.startsWith(u"system_") ||
           session.name == "系统通知" || session.title == "系统通知";
}

/// A friend is shown as everywhere else; a stranger by what the conversation says.
ForwardCandidate withMarks(ForwardCandidate row, const FriendEntity* peer)
{
    if (peer) {
        const Profile known = profileOf(*peer);
        row.name = known.shownName(row.name);
        row.vipLevel = known.vipLevel;
        row.isLiang = known.isLiang;
    }
    // Comes after the name is settled, since the test uses it.
    row.isOfficial = isOfficialAccount(row.peerId, row.name);
    return row;
}

// Tries the key as a session id, then as a target id, so a friend's bare id can find an existing
// conversation. A group found on the way is passed over, because a user may have the same number.
std::optional<SessionEntity> privateSession(Db& db, const QString& owner, const QString& key)
{
    for (const auto find : {store::getSession, store::getSessionByTargetId})
        if (const auto session = find(db, owner, key); session && !isGroupSession(*session))
            return session;
    return std::nullopt;
}

} // namespace

QList<ForwardCandidate> readForwardCandidates(Db& db, const QString& owner)
{
    const QList<FriendEntity> friends = store::getAllFriends(db, owner);
    const QList<GroupSummaryEntity> groups = store::getAllGroups(db, owner);
    QHash<QString, const FriendEntity*> friendsById;
    // Points into `friends`, which must neither change nor go out of scope while the map is in
    // use.
    for (const FriendEntity& each : friends)
        friendsById.insert(each.friendId, &each);

    // Group keys and peer ids that are listed already, or must never be.
    QSet<QString> taken{owner, SessionIdUtil::systemNotification};
    QHash<QString, QString> groupNames;
    for (const GroupSummaryEntity& group : groups) {
        groupNames.insert(SessionIdUtil::ofGroup(group.groupId), groupOf(group).shownName());
        // Marking a group that was quit as taken hides its old conversation as well as its group
        // row.
        if (group.quit)
            taken.insert(SessionIdUtil::ofGroup(group.groupId));
    }
    QList<ForwardCandidate> rows;
    // The first row for an id wins, so conversations must be added before groups and friends.
    // People are compared by peer id, not key: a friend listed under a session id is not listed
    // again under the bare friend id.
    const auto add = [&](const ForwardCandidate& row) {
        const QString& id = row.isGroup() ? row.key : row.peerId;
        if (taken.contains(id))
            return;
        taken.insert(id);
        rows.append(row.isGroup() ? row : withMarks(row, friendsById.value(id)));
    };

    for (const SessionEntity& session : store::getAllSessions(db, owner)) {
        if (isNotices(session))
            continue;
        const QString name = firstFilled({session.title.value_or(QString()), session.name});
        const QString avatar = firstFilled({session.headImage.value_or(QString()), session.avatar});
        if (isGroupSession(session))
            add({groupKeyOf(session), firstFilled({groupNames.value(groupKeyOf(session)), name}), avatar});
        else
            add({session.sessionId, name, avatar, peerOf(session, owner)});
    }
    for (const GroupSummaryEntity& group : groups)
        add({SessionIdUtil::ofGroup(group.groupId), groupNames.value(SessionIdUtil::ofGroup(group.groupId)),
             group.headImage});
    // The name is left empty here; withMarks fills it from the friend record.
    for (const FriendEntity& each : friends)
        add({each.friendId, {}, each.headImage, each.friendId});
    return rows;
}

ForwardTarget resolveForwardTarget(Db& db, const QString& owner, const QString& key)
{
    const auto number = [](const QString& id) { return parseInteger(id).value_or(0); };
    if (SessionIdUtil::isGroup(key))
        return {true, number(SessionIdUtil::groupIdOf(key)), key, key};
    // An existing conversation supplies both session ids, so the copy lands in the chat the user
    // already has.
    if (const auto session = privateSession(db, owner, key))
        return {false, number(peerOf(*session, owner)), session->sessionId, session->sessionId};
    // Here the two ids may differ: the key goes out as it is, while the local id is worked out
    // from the key and the owner.
    return {false, number(SessionIdUtil::peerIdOf(key, owner)), key, SessionIdUtil::resolve(key, owner)};
}

QList<ForwardTarget> buildTargets(Db& db, const QString& owner, const QStringList& keys)
{
    QList<ForwardTarget> targets;
    for (const QString& key : keys)
        targets.append(resolveForwardTarget(db, owner, key));
    return targets;
}

} // namespace ondrel
