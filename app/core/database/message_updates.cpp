/*
 * Changes messages that are already stored: the outcome of a send, read marks, the clearing of a
 * chat and deletion. Where a chat may have rows under several forms of its id, all of them are
 * matched. Sessions are corrected after the message rows are gone, because a preview is taken from
 * what is left.
 */
#include "core/common/clock.h"
#include "core/common/session_id_util.h"
#include "core/database/chat_rows.h"
#include "core/database/db.h"
#include "core/database/message_preview.h"
#include "core/database/message_rules.h"
#include "core/database/message_store.h"

namespace ondrel::store {

namespace {

/// Deletes what stands under the bare id, except the messages of the conversation that shares it with `chat`.
void clearBareId(Db& db, const QString& owner, const Namesakes& namesakes, const ChatRows* chat)
{
    const std::string underBareId = sql::ownerOnly + " AND session_id = ?2";
    const QString& bareId = namesakes.bareId();
    // When no other conversation uses the bare id, one statement removes all rows under it.
    // Otherwise sender and receiver of each row tell which conversation it belongs to.
    if (!chat || !namesakes.bothExist()) {
        db.remove<MessageEntity>(underBareId, owner, bareId);
        return;
    }
    // The row ids are gathered first, so that nothing is deleted from the table while the SELECT
    // is still walking through it.
    QList<qint64> doomed;
    db.forEach(
        "SELECT id, send_id, recv_id FROM messages WHERE " + underBareId,
        [&](const Statement& row) {
            if (&namesakes.homeOf(bareId, row.get<QString>(1), row.get<QString>(2)) == chat)
                doomed.append(row.get<qint64>(0));
        },
        owner, bareId);
    db.remove<MessageEntity>("id" + sql::inList(1), doomed);
}

void showNewestMessage(Db& db, const QString& owner, SessionEntity session)
{
    const auto newest = getLastMessageOfSession(db, owner, session.sessionId);
    session.lastMessageId = newest ? newest->messageId : QString();
    session.lastMessage = session.lastMessageContent =
        newest ? formatMessagePreview(newest->type, newest->content) : QString();
    // A chat without any message left gets an empty preview but keeps its last message time.
    if (newest) {
        session.lastMessageTime = newest->timestamp;
        session.updatedAt = 0;
    }
    db.upsert(session);
}

} // namespace

void updateMessageStatusAndId(Db& db, const QString& owner, const Acknowledgement& outcome)
{
    auto row = getMessageByMessageId(db, owner, outcome.newId);
    // The server's copy is stored already, so the echo goes. After a failure both ids are the same
    // temporary one; the comparison of row ids then spares the row that was just found.
    if (row)
        db.remove<MessageEntity>(sql::ownerOrEmpty + " AND message_id = ?2 AND id <> ?3", owner, outcome.oldId,
                                 row->id);
    else
        row = getMessageByMessageId(db, owner, outcome.oldId);
    if (!row || row->status == MessageStatus::recalled)
        return;

    row->messageId = outcome.newId;
    row->status = outcome.status;
    row->content = outcome.content;
    // An absent time compares as less than 0 and changes nothing. A row at 0 takes an outcome of
    // 900, a row at 500 stays at 500.
    if (row->timestamp < 1 && outcome.timestamp > 0)
        row->timestamp = outcome.timestamp.value_or(0);
    row->sendTime = row->timestamp;
    row->seqNo = outcome.seqNo;
    db.upsert(*row);
}

void failInterruptedSends(Db& db, const QString& owner)
{
    for (MessageEntity& echo : pendingEchoes(db, owner)) {
        // Money has been paid before its echo is stored, and must not be offered for sending again.
        if (isRedPacket(echo) || isTransfer(echo))
            continue;
        echo.status = echo.type == u"sticker" ? MessageStatus::stickerFailed : MessageStatus::failed;
        db.upsert(echo);
    }
}

void markSentMessagesAsRead(Db& db, const QString& owner, const QString& sessionId)
{
    const QString canonical = SessionIdUtil::resolve(sessionId, owner);
    // Rows may stand under the id as passed, the resolved one, or the bare group or peer id.
    const QStringList ids{sessionId, canonical, SessionIdUtil::groupIdOf(canonical),
                          SessionIdUtil::peerIdOf(canonical, owner)};
    db.run("UPDATE messages SET is_read = 1 WHERE " + sql::ownerOnly + " AND session_id" + sql::inList(2) +
               " AND is_self = 1 AND is_read = 0",
           owner, ids);
}

void clearSessionMessages(Db& db, const QString& owner, const QString& sessionId)
{
    if (sessionId.isEmpty())
        return;
    const Namesakes namesakes(db, sql::ownerOnly, owner, sessionId);
    const ChatRows* chat = namesakes.named();
    clearBareId(db, owner, namesakes, chat);
    if (!chat)
        return;
    db.remove<MessageEntity>(sql::ownerOnly + " AND session_id" + sql::inList(2), owner, chat->ids);
    // The session row stays, because it carries the time of the clearing.
    for (const SessionEntity& session : chat->sessions)
        db.run(
            "UPDATE sessions SET clear_timestamp = ?, last_message = '', last_message_content = '', unread_count = 0, "
            "updated_at = unixepoch() WHERE id = ?",
            nowMs(), session.id);
}

void deleteMessagesWithBlacklist(Db& db, const QString& owner, const QStringList& messageIds)
{
    const qint64 now = nowMs();
    for (const QString& id : messageIds)
        db.upsert(DeletedMessageEntity{owner, id, now});
    db.remove<MessageEntity>(sql::ownerOnly + " AND message_id" + sql::inList(2), owner, messageIds);
    // Only sessions that showed a deleted message are touched. This has to follow the removal, or
    // the deleted message would be found as the newest again.
    for (const auto& session :
         db.select<SessionEntity>(sql::ownerOnly + " AND last_message_id" + sql::inList(2), owner, messageIds))
        showNewestMessage(db, owner, session);
}

} // namespace ondrel::store
