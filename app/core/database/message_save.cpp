#include "core/common/clock.h"
#include "core/common/json.h"
#include "core/common/log.h"
#include "core/common/message_type.h"
#include "core/database/db.h"
#include "core/database/message_rules.h"
#include "core/database/message_store.h"

#include <QElapsedTimer>

namespace ondrel::store {

namespace {

/// How far apart an echo and its server copy may be when only their times can pair them.
constexpr qint64 echoWindowMs = 30'000;

QString readClientMsgId(const MessageEntity& message)
{
    return Json::parse(message.extraJson.value_or(QString()))["clientMsgId"].text();
}

bool looksLikeCopyOf(const MessageEntity& echo, const MessageEntity& message)
{
    // A second echo that resembles the first is a second message.
    if (isTemporaryId(message.messageId) || echo.sendId != message.sendId)
        return false;
    if (echo.type != message.type && echo.messageType != message.messageType)
        return false;
    if (isExactType(echo.type, MessageType::Text))
        return echo.content.trimmed() == message.content.trimmed();
    return message.timestamp > echo.timestamp - echoWindowMs && message.timestamp < echo.timestamp + echoWindowMs;
}

std::optional<MessageEntity> findEcho(Db& db, const MessageEntity& message)
{
    const QString clientId = readClientMsgId(message);
    for (const MessageEntity& echo : pendingEchoes(db, message.userId)) {
        if (echo.sessionId != message.sessionId)
            continue;
        if (clientId.isEmpty() ? looksLikeCopyOf(echo, message) : readClientMsgId(echo) == clientId) {
            debugLog("saveMessage matched temp %1 -> %2", echo.messageId, message.messageId);
            return echo;
        }
    }
    return std::nullopt;
}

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
    if (!match && message.isSelf)
        match = findEcho(db, message);
    if (!match) {
        removeSupersededMoney(db, message);
        match = adoptInviteCard(db, message);
    }

    if (!match) {
        message.id = 0;
        db.insert(message);
    } else if (match->status == MessageStatus::recalled) {
        return debugLog("saveMessage SKIPPED: message %1 is already recalled (status=3)", match->messageId);
    } else {
        message.sendTime = message.timestamp = timeAfterUpdate(*match, message);
        db.replace(mergedOver(*match, message));
    }
    debugLog("⏱️ [DB PERF] saveMessage 成功 | 耗时: %1ms | sessionId: %2 | msgId: %3", QString::number(clock.elapsed()),
             message.sessionId, message.messageId);
}

} // namespace ondrel::store
