/*
 * Supplies the account, two chats, message builders and readers that the message tests share.
 * Builders take and return messages by value, so they can be nested, as in with(ofKind(...), ...),
 * without changing the original. Results are compared as one string of ids separated by spaces,
 * and no rows give an empty string.
 */
#pragma once

#include "core/database/app_database.h"
#include "core/database/db.h"
#include "core/database/message_store.h"
#include "core/database/session_store.h"
#include "support/test.h"

namespace ondrel::test {

/// Account 1 chats with user 7 and in group 7.
inline const QString me = "1";
inline const QString peerChat = "p2p_1_7";
inline const QString groupChat = "group_7";

/// Runs the body of a test as one job on the store's thread.
inline void inStore(const std::function<void(Db&)>& body)
{
    await(db().write(body));
}

/// The steps that SQLite's virtual machine has taken for all statements but this one.
inline qint64 stepsTaken(Db& db)
{
    // sqlite_stmt lists only statements that are still prepared, and their counters keep adding
    // up, so callers use the difference between two readings.
    return db.value<qint64>("SELECT sum(nstep) FROM sqlite_stmt WHERE NOT busy").value();
}

inline MessageEntity received(const QString& id, const QString& sessionId = peerChat, qint64 time = 1000)
{
    return {.userId = me,
            .messageId = id,
            .sessionId = sessionId,
            .sendId = "7",
            .recvId = me,
            .type = "text",
            .content = "text " + id,
            .timestamp = time,
            .status = MessageStatus::sent,
            .messageType = 0,
            .sendTime = time};
}

inline MessageEntity own(const QString& id, int status = MessageStatus::sent, qint64 time = 1000)
{
    MessageEntity message = received(id, peerChat, time);
    // The base message runs from user 7 to the account; swapping the two ids turns it into an
    // outgoing one.
    std::swap(message.sendId, message.recvId);
    message.isSelf = true;
    message.status = status;
    return message;
}

inline MessageEntity ofKind(int code, const QString& content, MessageEntity message)
{
    // Sets the text and the numeric kind together so that they agree; a test that wants them to
    // differ applies with() afterwards.
    message.type = QString::number(code);
    message.messageType = code;
    message.content = content;
    return message;
}

// Value is deduced from the field alone. type_identity_t keeps the last argument out of the
// deduction, so a literal such as "" converts to the field's QString.
template <class Value>
MessageEntity with(MessageEntity message, Value MessageEntity::* field, std::type_identity_t<Value> value)
{
    message.*field = std::move(value);
    return message;
}

inline void insertAll(Db& db, const QList<MessageEntity>& messages)
{
    for (const MessageEntity& message : messages)
        db.insert(message);
}

inline QString idsOf(const QList<MessageEntity>& messages)
{
    QStringList ids;
    for (const MessageEntity& message : messages)
        ids.append(message.messageId);
    return ids.join(' ');
}

inline QString storedIds(Db& db)
{
    // Sorted by id as text, so the expected string does not depend on the order of insertion.
    return idsOf(db.select<MessageEntity>("true ORDER BY message_id"));
}

inline MessageEntity stored(Db& db, const QString& id)
{
    // Throws when there is no such row, so a missing message fails the test here.
    return store::getMessageByMessageId(db, me, id).value();
}

inline SessionEntity sessionOf(Db& db, const QString& id)
{
    return store::getSession(db, me, id).value();
}

} // namespace ondrel::test
