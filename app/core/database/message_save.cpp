/*
 * Writes one message into the local store. A recall event is applied to its target; anything else
 * is matched to a stored row by message id, then as a local echo, then as an invitation card. The
 * first match decides between insert, skip and overwrite.
 */
#include "core/common/clock.h"
#include "core/common/log.h"
#include "core/database/db.h"
#include "core/database/message_rules.h"
#include "core/database/message_store.h"

#include <QElapsedTimer>

namespace ondrel::store {

namespace {

// A stored time of 500 under a temporary id outlasts an incoming 700. Under a server id 700 wins,
// and 0 against 0 gives the current time.
qint64 timeAfterUpdate(const MessageEntity& stored, const MessageEntity& message)
{
    // An echo keeps its place in the chat.
    if (stored.timestamp > 0 && (isTemporaryId(stored.messageId) || message.timestamp < 1))
        return stored.timestamp;
    return message.timestamp > 0 ? message.timestamp : nowMs();
}

void applyRecallEvent(Db& db, const MessageEntity& event)
{
    const QString target = event.content.trimmed();
    if (!target.isEmpty())
        recallMessage(db, event.userId, {event.sessionId, target, event.isSelf ? selfRecaller : unknownRecaller});
}

} // namespace

void saveMessage(Db& db, MessageEntity message)
{
    if (isRecallEvent(message))
        return applyRecallEvent(db, message);

    QElapsedTimer clock;
    clock.start();
    auto match = getMessageByMessageId(db, message.userId, message.messageId);
    if (!match && (match = echoOf(db, message)))
        debugLog("saveMessage matched temp %1 -> %2", match->messageId, message.messageId);
    // A repeat of a stored message never gets here, so it cannot delete other money rows.
    if (!match) {
        removeSupersededMoney(db, message);
        match = adoptInviteCard(db, message);
    }

    if (!match) {
        message.id = 0;
        db.insert(message);
    } else if (match->status == MessageStatus::recalled) {
        // A late copy must not bring back the content of a recalled message.
        return debugLog("saveMessage SKIPPED: message %1 is already recalled (status=3)", match->messageId);
    } else {
        message.sendTime = message.timestamp = timeAfterUpdate(*match, message);
        db.replace(mergedOver(*match, message));
    }
    debugLog("⏱️ [DB PERF] saveMessage 成功 | 耗时: %1ms | sessionId: %2 | msgId: %3", QString::number(clock.elapsed()),
             message.sessionId, message.messageId);
}

} // namespace ondrel::store
