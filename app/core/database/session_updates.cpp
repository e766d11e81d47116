/*
 * Turns incoming messages, profiles and group news into changes of session rows. Most functions
 * follow one path: find the row with `getSession`, change the copy in memory, and store it through
 * `writeBack`. Where a message finds no session, `sessionFor` picks a builder by the kind of id,
 * and the builder may decline. A peer without a full profile is announced, and `fillSessionUser`
 * later takes in the answer. Since whole rows are written back, the read and the write belong in
 * the same job.
 */
#include "core/common/clock.h"
#include "core/common/session_id_util.h"
#include "core/database/friend_store.h"
#include "core/database/group_store.h"
#include "core/database/message_preview.h"
#include "core/database/message_store.h"
#include "core/database/session_store.h"
#include "core/database/store_helpers.h"
#include "core/database/user_store.h"
#include "core/people/profile.h"

// What keeps the rows of the conversation list right as messages, profiles and group news arrive.

namespace ondrel::store {
namespace {

constexpr char defaultGroupName[] = "群聊";
/// Followed by the id, it names a peer whose profile is missing.
constexpr char standInNamePrefix[] = "用户 ";

// Takes a copy, so the caller's row keeps its `updatedAt`. An absent optional does not clear a
// column here; to blank a text, set it to an empty string.
void writeBack(Db& db, SessionEntity session)
{
    session.updatedAt = 0;
    saveSession(db, session);
}

// `name` and `title` hold the same text, as do `avatar` and `headImage` below; change them through
// these helpers to keep the pairs equal.
void setName(SessionEntity& session, const QString& name)
{
    session.name = name;
    session.title = name;
}

void setAvatar(SessionEntity& session, const QString& avatar)
{
    session.avatar = avatar;
    session.headImage = avatar;
}

// An empty text means "not known" here and leaves the stored one alone: name "Team" with avatar ""
// changes the name and title only.
void takeFilled(SessionEntity& session, const QString& name, const QString& avatar)
{
    if (!name.isEmpty())
        setName(session, name);
    if (!avatar.isEmpty())
        setAvatar(session, avatar);
}

void setPreview(SessionEntity& session, const QString& preview)
{
    session.lastMessage = preview;
    session.lastMessageContent = preview;
}

/// A page of history brings the newest message again, without the mention mark that it came with.
QString keptMentionMark(const SessionEntity& session, const MessageEntity& message)
{
    return session.lastMessageId == message.messageId
               ? addedMentionMark(session.lastMessageContent.value_or(QString()), message.content)
               : QString();
}

void setLastMessage(SessionEntity& session, const MessageEntity& message)
{
    // This has to come before `lastMessageId` is set: `keptMentionMark` compares the stored id
    // with the message's and reads the old preview. With the new id already in place, every
    // message would look like a repeat and could inherit the mark of the one before.
    setPreview(session, keptMentionMark(session, message) + formatMessagePreview(message.type, message.content));
    session.lastMessageId = message.messageId;
    session.lastMessageTime = message.timestamp;
    session.updateTime = message.timestamp;
}

// Both an empty id and "0" stand for no user; the notification session, for one, has "0" as its
// target.
bool isNobody(const QString& userId)
{
    return userId.isEmpty() || userId == "0";
}

// A peer with a proper name but no avatar counts as lacking a profile too.
bool lacksProfile(const SessionEntity& session)
{
    return session.name.startsWith(standInNamePrefix) || session.avatar.isEmpty();
}

void announceUnknownPeer(Db& db, const QString& owner, const SessionEntity& session)
{
    const QString target = session.targetId.value_or("");
    // The target names the peer. The session id is consulted only if the target is empty and the
    // id itself has the one-to-one form.
    const bool onlyIdTells = target.isEmpty() && SessionIdUtil::isP2p(session.sessionId);
    const QString peerId = SessionIdUtil::peerIdOf(onlyIdTells ? session.sessionId : target, owner);
    if (!isNobody(peerId))
        db.announce(&StoreEvents::unknownPeer, owner, peerId, session.sessionId);
}

// The other party is the receiver of an own message and the sender of any other: for owner 5, a
// message from 5 to 9 gives 9. If that field is empty, "0" or itself a one-to-one session id, the
// peer is taken out of a session id instead.
QString peerOf(const QString& owner, const QString& sessionId, const MessageEntity& message)
{
    const QString party = message.sendId == owner ? message.recvId : message.sendId;
    if (!isNobody(party) && !SessionIdUtil::isP2p(party))
        return party;
    // The party's field is used only when it has the one-to-one form and `sessionId` does not;
    // otherwise `sessionId` decides.
    const bool partyTells = SessionIdUtil::isP2p(party) && !SessionIdUtil::isP2p(sessionId);
    return SessionIdUtil::peerIdOf(partyTells ? party : sessionId, owner);
}

// Takes the id bare or prefixed: "42" and "group_42" both give the session id "group_42" and the
// target "42". `lastMessageTime` is left for the caller to set, and the list is sorted by it.
SessionEntity newGroupSession(const QString& owner, const QString& groupId, const QString& name, const QString& avatar)
{
    SessionEntity session{.userId = owner,
                          .sessionId = SessionIdUtil::ofGroup(groupId),
                          .type = SessionType::group,
                          .updateTime = nowMs(),
                          .targetId = SessionIdUtil::groupIdOf(groupId)};
    setName(session, name);
    setAvatar(session, avatar);
    return session;
}

// Prefers the group's shown name and its thumbnail, and falls back to the plain name and the full
// image. A group that is not stored yet gets the default name and no avatar.
SessionEntity sessionForGroup(Db& db, const QString& owner, const QString& sessionId)
{
    const auto group = getGroupSummary(db, owner, SessionIdUtil::groupIdOf(sessionId));
    if (!group)
        return newGroupSession(owner, sessionId, defaultGroupName, "");
    return newGroupSession(owner, sessionId, filledOr(group->showGroupName, group->name),
                           filledOr(group->headImageThumb, group->headImage));
}

SessionEntity sessionForNotices(const QString& owner, const MessageEntity& message)
{
    // `lastSeqNo` is taken from the message here, since `updateSessionOnMessage` raises it only
    // for a session that was already stored.
    SessionEntity session{.userId = owner,
                          .sessionId = SessionIdUtil::systemNotification,
                          .type = SessionType::system,
                          .targetId = "0",
                          .lastSeqNo = message.seqNo};
    setName(session, "系统通知");
    setAvatar(session, "");
    return session;
}

bool endsFriendship(const MessageEntity& message)
{
    // Text that a user wrote may contain the same words by chance, so it is ruled out first. The
    // preview is searched as well as the raw content, because the words may appear only once the
    // message is formatted.
    return !isUserWrittenType(message.type) &&
           (message.content.contains(friendshipEndedText) ||
            formatMessagePreview(message.type, message.content).contains(friendshipEndedText));
}

// Looks for a name and avatar in the friend row, then in the user row, and last makes up a name
// from the id. Gives nothing when the message must not open a conversation.
std::optional<SessionEntity> sessionForPeer(Db& db, const QString& owner, const QString& sessionId,
                                            const MessageEntity& message)
{
    // Without this, the notice that ends a friendship would bring back a conversation that is
    // gone. One that still exists is updated as usual, since this function runs only when none was
    // found.
    if (endsFriendship(message))
        return std::nullopt;
    const QString peerId = peerOf(owner, sessionId, message);
    if (isNobody(peerId)) {
        debugLog("[updateSessionOnMessage] Intercepted invalid targetId '%1', skipping ghost session creation", peerId);
        return std::nullopt;
    }
    SessionEntity session{.userId = owner, .sessionId = sessionId, .type = SessionType::oneToOne, .targetId = peerId};
    if (const auto peer = getFriend(db, owner, peerId)) {
        setName(session, filledOr(peer->showNickName, peer->nickname));
        setAvatar(session, peer->headImage);
        return session;
    }
    const auto user = getUser(db, peerId);
    const bool isNamed = user && !user->nickname.isEmpty();
    setName(session, isNamed ? user->nickname : QString(standInNamePrefix + peerId));
    setAvatar(session, isNamed ? user->avatar : QString());
    if (lacksProfile(session))
        announceUnknownPeer(db, owner, session);
    return session;
}

std::optional<SessionEntity> sessionFor(Db& db, const QString& owner, const QString& sessionId,
                                        const MessageEntity& message)
{
    if (sessionId == SessionIdUtil::systemNotification)
        return sessionForNotices(owner, message);
    if (SessionIdUtil::isGroup(sessionId))
        return sessionForGroup(db, owner, sessionId);
    // Whatever is neither the notification id nor a group id is treated as a peer's.
    return sessionForPeer(db, owner, sessionId, message);
}

void markReceivedMessagesRead(Db& db, const QString& owner, const QString& sessionId)
{
    // Messages may be stored under the id as given, its resolved form or the bare id, so all three
    // are matched. For "group_42" the bare one is "42".
    const QString resolved = SessionIdUtil::resolve(sessionId, owner);
    const QString bareId = SessionIdUtil::isGroup(resolved) ? SessionIdUtil::groupIdOf(resolved)
                                                            : SessionIdUtil::peerIdOf(resolved, owner);
    db.run("UPDATE messages SET is_read = 1"
           " WHERE user_id = ?1 AND session_id IN (?2, ?3, ?4) AND is_self = 0 AND is_read = 0",
           owner, sessionId, resolved, bareId);
}

void removeMentionMark(std::optional<QString>& preview)
{
    // Takes off one mark at most and leaves the rest of the text as it is.
    for (const QString mark : {mentionMark, mentionAllMark}) {
        if (preview && preview->startsWith(mark)) {
            preview->remove(0, mark.size());
            return;
        }
    }
}

void repairPreview(Db& db, SessionEntity session)
{
    if (!isPlaceholderPreview(session.lastMessageContent.value_or(session.lastMessage.value_or(""))))
        return;
    // `lastMessageTime` stays untouched, so a repaired session keeps its place in the list.
    // Without a stored message the placeholder stays.
    if (const auto message = getLastMessageOfSession(db, session.userId, session.sessionId)) {
        setPreview(session, formatMessagePreview(message->type, message->content));
        session.lastMessageId = message->messageId;
        writeBack(db, session);
    }
}

// The id is tested besides the type, so a group or the notification session is kept out even if
// its row has another type.
bool isOfPeer(const SessionEntity& session)
{
    return session.type != SessionType::group && !SessionIdUtil::isGroup(session.sessionId) &&
           session.sessionId != SessionIdUtil::systemNotification;
}

} // namespace

void updateSessionOnMessage(Db& db, const QString& owner, const QString& sessionId, const MessageEntity& message,
                            int unreadAmount)
{
    auto session = getSession(db, owner, sessionId);
    if (session) {
        // A number below 1 is ignored, and a page of older messages cannot lower the stored one:
        // 12 stays 12 when message 9 arrives.
        if (message.seqNo >= 1)
            session->lastSeqNo = std::max(session->lastSeqNo, message.seqNo);
    } else if (!(session = sessionFor(db, owner, sessionId, message))) {
        return;
    }
    // A new session, whose `id` is still 0, takes the message in any case. A stored one takes it
    // only if it is not older; an equal time passes, so the same message can refresh its preview.
    // With a stored time of 1000, a message of 900 leaves the preview alone, yet its unread amount
    // is still added below.
    if (session->id == 0 || message.timestamp >= session->lastMessageTime)
        setLastMessage(*session, message);
    session->unreadCount += unreadAmount;
    writeBack(db, *session);
}

void fillSessionUser(Db& db, const QString& owner, const QString& peerId, const QString& sessionId, const Json& profile)
{
    const Profile person = Profile::fromJson(profile);
    const QString name = firstFilled({person.showNickName, person.nickname});
    const QString avatar = person.avatar;
    // A profile with neither text stops here, before it could blank the stored user.
    if (name.isEmpty() && avatar.isEmpty())
        return;
    UserEntity user = getUser(db, peerId).value_or(UserEntity{.userId = peerId});
    user.nickname = name;
    user.avatar = avatar;
    saveUser(db, user);

    auto session = getSession(db, owner, sessionId);
    // The user is already saved at this point, so the profile is kept even if the session is gone
    // or is not a peer's.
    if (!session || !isOfPeer(*session))
        return;
    // Puts the plain peer id in place of a target that held a one-to-one session id, which is one
    // of the cases `repairSessionPreviews` announces.
    session->targetId = peerId;
    setName(*session, filledOr(name, session->name));
    setAvatar(*session, filledOr(avatar, session->avatar));
    writeBack(db, *session);
    debugLog("[fillSessionUser] SUCCESS: updated session %1 -> name: %2", sessionId, name);
}

void clearUnreadCount(Db& db, const QString& owner, const QString& sessionId)
{
    // Runs before the lookup, so the messages are marked even when there is no session row.
    markReceivedMessagesRead(db, owner, sessionId);
    const auto stored = getSession(db, owner, sessionId);
    if (!stored)
        return;
    SessionEntity session = *stored;
    session.unreadCount = 0;
    removeMentionMark(session.lastMessage);
    removeMentionMark(session.lastMessageContent);
    // Opening a conversation with nothing unread changes nothing, and the write is then spared.
    if (session != *stored)
        writeBack(db, session);
}

void repairSessionPreviews(Db& db, const QString& owner)
{
    logFailureOf("repairSessionPreviews", db, [&] {
        // The removal comes first, so the walk below announces no peer for a row about to go. A
        // NULL target is not matched by `IN`, so such a row stays unless its name condects it, and
        // its peer can still be read from the session id.
        db.remove<SessionEntity>(
            sql::ownerOnly + " AND " + sql::oneToOneSession + " AND (name = '用户' OR target_id IN ('0', ''))", owner);
        for (const SessionEntity& session : getAllSessions(db, owner)) {
            repairPreview(db, session);
            // A target in the one-to-one form is announced even if name and avatar are there,
            // because the answer also corrects the target.
            if (isOfPeer(session) && (lacksProfile(session) || SessionIdUtil::isP2p(session.targetId.value_or(""))))
                announceUnknownPeer(db, owner, session);
        }
    });
}

void ensureGroupSession(Db& db, const QString& groupId, const QString& name, const QString& avatar,
                        const QString& owner)
{
    if (owner.isEmpty() || groupId.isEmpty())
        return;
    logFailureOf("ensureGroupSession", db, [&] {
        auto session = getSession(db, owner, SessionIdUtil::ofGroup(groupId));
        if (!session) {
            session = newGroupSession(owner, groupId, defaultGroupName, "");
            setPreview(*session, "你已加入群聊");
            // The list is sorted by this time; left unset, the group just joined would stand at
            // the bottom.
            session->lastMessageTime = session->updateTime;
        }
        // Comes after the defaults, so that a non-empty name or avatar replaces them and an empty
        // one lets them stand.
        takeFilled(*session, name, avatar);
        writeBack(db, *session);
    });
}

void upsertGroupSession(Db& db, const QString& owner, const QString& groupId, const QString& groupName,
                        const QString& avatar)
{
    SessionEntity session =
        db.first<SessionEntity>(sql::ownerOnly + " AND session_id = ?2", owner, SessionIdUtil::ofGroup(groupId))
            .value_or(newGroupSession(owner, groupId, "", ""));
    takeFilled(session, groupName, avatar);
    writeBack(db, session);
}

void upsertEnteredGroupSession(Db& db, const QString& owner, const QString& groupId, const QString& groupName,
                               const QString& avatar)
{
    upsertGroupSession(db, owner, groupId, groupName, avatar);
    // Reads the row again after the upsert, so that the stored state is what gets written back. A
    // group that already has a message time keeps its place.
    if (auto session = getSession(db, owner, SessionIdUtil::ofGroup(groupId));
        session && session->lastMessageTime <= 0) {
        session->lastMessageTime = nowMs();
        writeBack(db, *session);
    }
}

void updateGroupSessionInfo(Db& db, const QString& owner, const QString& groupId, const QString& name,
                            const QString& avatar)
{
    if (auto session = getSession(db, owner, SessionIdUtil::ofGroup(groupId))) {
        setName(*session, name);
        setAvatar(*session, avatar);
        writeBack(db, *session);
    }
}

void updateP2pSessionInfo(Db& db, const QString& owner, const QString& peerId, const QString& name,
                          const QString& avatar)
{
    auto session = getSession(db, owner, resolveSessionId(peerId, owner));
    // The second lookup also finds the session by its target, but it may hit a group with the same
    // number; the `isOfPeer` test below stops that.
    if (!session)
        session = getSession(db, owner, peerId);
    if (!session || !isOfPeer(*session))
        return;
    QString shownName = name;
    if (const auto peer = getFriend(db, owner, peerId)) {
        // The remark goes first, then `name`, then the friend's shown name: with no remark and the
        // name "Ann", "Ann" is shown.
        shownName = filledOr(peer->remarkNickName.value_or(""), filledOr(name, peer->showNickName));
        session->memberLevel = peer->vipStatus;
        session->isBfType = peer->isBfType;
        session->online = peer->online;
        session->isBusy = peer->isBusy;
    }
    // `takeFilled` skips empty texts, so an absent title or head image would stay absent; both are
    // first filled from the name and avatar already stored.
    session->title = session->title.value_or(session->name);
    session->headImage = session->headImage.value_or(session->avatar);
    takeFilled(*session, shownName, avatar);
    writeBack(db, *session);
}

void updateUserOnlineStatus(Db& db, const QString& owner, const QString& userId, bool online, bool busy)
{
    // Presence news is frequent, and a write that changes nothing would still redraw the lists.
    const std::string setIfChanged =
        " SET online = ?2, is_busy = ?3 WHERE user_id = ?1 AND (online <> ?2 OR is_busy <> ?3)";
    logFailureOf("updateUserOnlineStatus", db, [&] {
        db.run("UPDATE friends" + setIfChanged + " AND friend_id = ?4", owner, online, busy, userId);
        // The session may be stored under the bare id, the prefixed id or the resolved one. A bare
        // id can also be a group's, hence the last condition, whose 2 is `SessionType::group`.
        db.run("UPDATE sessions" + setIfChanged + " AND session_id IN (?4, 'p2p_' || ?4, ?5) AND type <> 2", owner,
               online, busy, userId, resolveSessionId(userId, owner));
    });
}

} // namespace ondrel::store
