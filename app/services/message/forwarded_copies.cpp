#include "services/message/forwarded_copies.h"

#include "core/common/clock.h"
#include "core/common/log.h"
#include "core/common/process_wide.h"
#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/message_store.h"
#include "services/account/account_providers.h"

namespace ondrel {

namespace {

constexpr int mergedRecordType = 23;

/// A bare id is stored as a group's only when it names one of the receiving groups and the record has no receiver.
QString localSessionIdOf(const QString& id, bool hasReceiver, const QList<qint64>& groupIds)
{
    if (const auto number = parseInteger(id); !hasReceiver && number && groupIds.contains(*number))
        return SessionIdUtil::ofGroup(id);
    return resolveSessionId(id, currentUserId());
}

} // namespace

ForwardedCopies& ForwardedCopies::instance()
{
    static ProcessWide<ForwardedCopies> one;
    return one.get();
}

Task<> ForwardedCopies::storeSent(MessageEntity message, QString sessionId, QString receiverId, Json reply)
{
    MessageEntity copy = localCopy(reply.first("id", "messageId"));
    copy.sessionId = sessionId;
    copy.recvId = receiverId;
    copy.type = message.type;
    copy.messageType = message.messageType;
    copy.content = message.content;
    copy.seqNo = reply.first("seqNo", "seq_no").optInteger();
    co_await store({copy}, "[_executeForward Save Local Error] %1");
}

Task<> ForwardedCopies::storeMerged(QList<Json> records, QList<qint64> groupIds)
{
    QList<MessageEntity> copies;
    for (const Json& record : std::as_const(records)) {
        MessageEntity copy = localCopy(record.first("id", "messageId", "msgId"));
        const Json receiver = record.first("recvId", "toId");
        copy.sessionId =
            localSessionIdOf(record.first("sessionId", "targetSessionId").text(), receiver.integer() > 0, groupIds);
        copy.sendId = record.first("sendId", "fromId").text(copy.sendId);
        copy.recvId = receiver.text();
        copy.messageType = int(record.first("type", "messageType").integer(mergedRecordType));
        copy.type = QString::number(copy.messageType);
        copy.content = record["content"].text();
        copy.extraJson = record["extraJson"].optText();
        copies.append(copy);
    }
    co_await store(copies, "[_executeForward Save Merge Local Error] %1");
}

Task<> ForwardedCopies::store(QList<MessageEntity> copies, const char* failureLog)
{
    try {
        co_await db().write(store::saveMessages, copies, store::SaveOptions());
    } catch (const std::exception& error) {
        debugLog(failureLog, errorText(error));
    }
}

MessageEntity ForwardedCopies::localCopy(const Json& serverId)
{
    const qint64 now = nowMs();
    if (!serverId.isPresent())
        m_lastFallbackId = std::max(now, m_lastFallbackId + 1);
    return {.userId = currentUserId(),
            .messageId = serverId.text(QString::number(m_lastFallbackId)),
            .sendId = currentUserId(),
            .timestamp = now,
            .isSelf = true,
            .status = MessageStatus::sent,
            .sendTime = now};
}

} // namespace ondrel
