/*
 * Merges the server's session objects with the rows stored on this device and writes the results
 * back together. saveSessions builds one SessionMerger for the batch, whose constructor loads
 * friends, sessions, group states and deleted message ids, so that merging an object needs no
 * further query. merge starts from the stored row, puts the server's fields over it, and leaves it
 * to mergeProfile and mergeLastMessage to decide where local values win. Outside a snapshot,
 * groups that were left and have no stored session are skipped.
 */
#include "core/common/session_id_util.h"
#include "core/database/friend_store.h"
#include "core/database/group_store.h"
#include "core/database/message_preview.h"
#include "core/database/message_store.h"
#include "core/database/session_store.h"
#include "services/sync/sync_rows.h"

namespace ondrel::sync {

namespace {

using Preview = std::optional<QString>;

// Matches the text "you have left the group chat" exactly, with or without its full stop; a
// missing preview matches neither.
bool saysGroupWasLeft(const Preview& preview)
{
    return preview == u"您已退出群聊" || preview == u"您已退出群聊。";
}

// For a group the account still belongs to, a server text saying that it was left gives way to the
// local text, or to an empty one when the local text says the same. After that the local preview
// wins in two cases: the server's is a placeholder and the local one is not, or the server has
// only the bare recall notice and the local text mentions the recall too.
Preview mergedPreview(Preview server, const SessionEntity& stored, bool stillMember)
{
    const Preview local = stored.lastMessageContent ? stored.lastMessageContent : stored.lastMessage;
    if (stillMember && saysGroupWasLeft(server))
        server = saysGroupWasLeft(local) ? QString() : local.value_or(QString());
    const QString serverText = server.value_or(QString()), localText = local.value_or(QString());
    const bool localIsBetter = (store::isPlaceholderPreview(serverText) && !store::isPlaceholderPreview(localText)) ||
                               (serverText.trimmed() == u"[消息已撤回]" && localText.contains(u"撤回"));
    return localIsBetter ? local : server;
}

/// When the server knows no newer message than this device, what was read or left unread here stands.
int mergedUnread(int server, const Json& object, const SessionEntity& stored)
{
    const qint64 time = object["lastMessageTime"].time();
    const bool nothingNewer =
        object["lastMessageId"].optText() == stored.lastMessageId || (time >= 1 && stored.lastMessageTime >= time);
    // Local counts win only where one side says read and the other unread. With the same last
    // message, server 3 and stored 0 give 0, while server 3 and stored 2 give 3. A stored.id of 0
    // leaves the server's count.
    const bool disagree = (server == 0) != (stored.unreadCount < 1);
    return stored.id != 0 && disagree && nothingNewer ? stored.unreadCount : server;
}

class SessionMerger {
public:
    SessionMerger(Db& db, const QString& owner, const QList<Json>& objects)
        : m_owner(owner), m_friends(store::getFriendRowsById(db, owner))
    {
        QStringList lastIds;
        for (const Json& object : objects)
            if (const QString id = object["lastMessageId"].text(); !id.isEmpty())
                lastIds.append(id);
        m_deleted = store::getDeletedMessageIds(db, owner, lastIds);
        for (const SessionEntity& session : store::getAllSessions(db, owner))
            m_sessions.insert(session.sessionId, session);
        // Keyed by session id rather than group id, so that the ids in the server's objects can be
        // looked up directly.
        for (const GroupSummaryEntity& group : store::getAllGroups(db, owner))
            m_groupIsLeft.insert(SessionIdUtil::ofGroup(group.groupId), group.quit);
    }

    bool isLeftAndGone(const QString& sessionId) const
    {
        return m_groupIsLeft.value(sessionId, false) && !m_sessions.contains(sessionId);
    }

    SessionEntity merge(const Json& object) const
    {
        const QString sessionId = object["sessionId"].text(), target = targetOf(object, sessionId);
        const SessionEntity stored = storedFor(sessionId, target);
        // Starting from the stored row keeps the fields that nothing below assigns, among them
        // clearTimestamp, which later merges need to hold back cleared messages.
        SessionEntity row = stored;
        row.userId = m_owner;
        row.sessionId = sessionId;
        row.type = int(strictInteger(object.first("sessionType", "type"), SessionType::oneToOne));
        if (!target.isEmpty())
            row.targetId = target;
        // Both helpers read row.sessionId, and mergeProfile finds the friend by row.targetId, so
        // these must be set before.
        mergeProfile(row, object);
        mergeLastMessage(row, object, stored);

        // From here on the stored values have no say: the server's object alone decides the flags,
        // the draft and the levels.
        row.isTop = object["isTop"].isTrue();
        row.isMute = object["isMute"].isTrue();
        row.isDnd = object["isDnd"].isTrue();
        row.online = object["online"].isTrue();
        row.isBusy = object["isBusy"].isTrue();
        row.draft = object["draft"].optText();
        row.memberLevel = int(object["memberLevel"].integer());
        row.isBfType = int(object["isBfType"].integer());
        row.lastOfflineTime.reset();
        row.updatedAt = 0;
        return row;
    }

private:
    // A target named in the object comes first, else it is derived from the session id. When
    // peerIdOf gives the session id back unchanged, no peer was found; the empty result makes
    // merge keep the stored targetId.
    QString targetOf(const Json& object, const QString& sessionId) const
    {
        if (const QString named = object.first("targetId", "toId", "recvId", "friendId").text(); !named.isEmpty())
            return named;
        if (SessionIdUtil::isGroup(sessionId))
            return SessionIdUtil::groupIdOf(sessionId);
        const QString peer = SessionIdUtil::peerIdOf(sessionId, m_owner);
        return peer == sessionId ? QString() : peer;
    }

    /// An empty row when there is none. A row under a bare id counts only for a conversation of its own kind.
    SessionEntity storedFor(const QString& sessionId, const QString& target) const
    {
        if (m_sessions.contains(sessionId))
            return m_sessions[sessionId];
        const bool isGroup = SessionIdUtil::isGroup(sessionId);
        // Looks for a row kept under the group's or peer's id instead of the full session id.
        // Comparing the kind keeps a group from taking over the chat with a user of the same id.
        for (const QString& bareId : {isGroup ? SessionIdUtil::groupIdOf(sessionId) : target, target})
            if (const auto row = m_sessions.constFind(bareId);
                row != m_sessions.cend() && (row->type == SessionType::group) == isGroup)
                return *row;
        return {};
    }

    void mergeProfile(SessionEntity& row, const Json& object) const
    {
        QString name =
            object.first("name", "title", "showNickName", "nickname", "nickName", "sendNickName", "recvNickName")
                .text();
        QString avatar = object.first("avatar", "headImage", "sendHeadImage", "recvHeadImage").text();
        const auto friendRow = m_friends.constFind(row.targetId.value_or(QString()));
        // For a friend's one-to-one chat the friend row replaces the server's name and picture. If
        // its picture is empty, the one already in the session row stays.
        if (friendRow != m_friends.cend() && !SessionIdUtil::isGroup(row.sessionId) &&
            !SessionIdUtil::isNotice(row.sessionId)) {
            name = friendRow->showNickName.isEmpty() ? friendRow->nickname : friendRow->showNickName;
            avatar = friendRow->headImage;
        }
        if (!name.isEmpty())
            row.title = row.name = name;
        if (!avatar.isEmpty())
            row.headImage = row.avatar = avatar;
        if (const auto frame = object["avatarAccessory"].optText())
            row.avatarAccessory = frame;
    }

    void mergeLastMessage(SessionEntity& row, const Json& object, const SessionEntity& stored) const
    {
        const qint64 time = object["lastMessageTime"].time();
        // With a clearTimestamp of 5000, a server time of 5000 or 0 counts as cleared and 5001
        // does not.
        const bool cleared = stored.clearTimestamp >= 1 && stored.clearTimestamp >= time;
        // A message that reached this device after the server wrote its list stays the conversation's last, with
        // its time and what is unread of it; so does the time of a group just created, of which the server knows no
        // message yet, and what it showed before a message was deleted here.
        const bool serverKnowsNone = time < 1 && !object["lastMessageId"].isPresent() &&
                                     object.first("lastMessageContent", "lastMessage").text().isEmpty();
        const bool deletedHere = m_deleted.contains(object["lastMessageId"].text()) && stored.id != 0;
        // Compared in whole seconds: a stored 7900 is not newer than the server's 7000, as both
        // give 7, but 8000 is.
        const bool localIsNewer =
            serverKnowsNone ? stored.lastMessageTime >= 1 : time >= 1 && stored.lastMessageTime / 1000 > time / 1000;
        if (!cleared && (deletedHere || localIsNewer)) {
            row.lastMessage = row.lastMessageContent =
                stored.lastMessageContent ? stored.lastMessageContent : stored.lastMessage;
            // Returning here keeps the stored unread count, message id, sequence number and times,
            // which belong to the preview just kept.
            return;
        }
        // An id missing from the table counts as left here, the opposite of isLeftAndGone, so only
        // a group known as joined can override the server's text in mergedPreview.
        const bool stillMember = !m_groupIsLeft.value(row.sessionId, true);
        const Preview server = object.first("lastMessageContent", "lastMessage").optText();
        row.lastMessage = row.lastMessageContent = cleared ? QString("") : mergedPreview(server, stored, stillMember);
        row.unreadCount = cleared ? 0 : mergedUnread(int(strictInteger(object["unreadCount"])), object, stored);
        // A mention of the account stays marked while the same message is the last and still unread.
        const Preview local = stored.lastMessageContent ? stored.lastMessageContent : stored.lastMessage;
        if (row.unreadCount > 0 && object["lastMessageId"].optText() == stored.lastMessageId && server && local &&
            !store::addedMentionMark(*local, *server).isEmpty())
            row.lastMessage = row.lastMessageContent = local;
        row.lastMessageId = object["lastMessageId"].optText();
        if (const auto seqNo = object["lastSeqNo"].optInteger())
            row.lastSeqNo = seqNo;

        // The server may know the time only to the second; the finer local one keeps the list's order steady.
        if (stored.lastMessageTime >= 1 && stored.lastMessageTime / 1000 == time / 1000)
            return;
        row.lastMessageTime = time;
        // A server time of 0 does overwrite lastMessageTime above, but updateTime then keeps its
        // earlier value.
        if (time != 0)
            row.updateTime = time;
    }

    QString m_owner;
    QHash<QString, FriendEntity> m_friends;
    QHash<QString, SessionEntity> m_sessions;
    QHash<QString, bool> m_groupIsLeft;
    QSet<QString> m_deleted;
};

} // namespace

void saveSessions(Db& db, const QString& owner, const QList<Json>& objects, bool isSnapshot)
{
    if (objects.isEmpty())
        return;
    const SessionMerger merger(db, owner, objects);
    QList<SessionEntity> rows;
    for (const Json& object : objects)
        if (isSnapshot || !merger.isLeftAndGone(object["sessionId"].text()))
            rows.append(merger.merge(object));
    store::replaceSessions(db, rows);
}

} // namespace ondrel::sync
