#include "services/message/server_message.h"

#include "core/common/message_type.h"
#include "core/common/session_id_util.h"
#include "core/common/time_util.h"
#include "core/people/profile.h"
#include "services/message/message_order.h"

namespace ondrel {

namespace {

constexpr int readOnServer = 3;

void put(QJsonObject& extra, const char* key, const Json& value)
{
    if (value.isPresent() && value != Json(QJsonValue("")))
        extra[QLatin1String(key)] = value.value();
}

/// Adds the record's own extra data and its quote to `extra`.
void putCommonExtra(QJsonObject& extra, const Json& record)
{
    const QJsonObject own = record["extraJson"].decoded().object();
    for (auto entry = own.begin(); entry != own.end(); ++entry)
        extra[entry.key()] = entry.value();
    // It marks an echo made here, whose local paths are trusted.
    extra.remove("virtualSeqNo");
    put(extra, "quoteMessage", record["quoteMessage"]);
    put(extra, "quoteMessageId", record.first("quoteMessageId", "quoteId"));
}

MessageEntity commonFields(const Json& record, const QString& owner, const QJsonObject& extra)
{
    const Json type = record.first("type", "messageType");
    const auto id = record.first("messageId", "id", "tmpId").optText();
    const qint64 time = TimeUtil::parseTimestamp(record.first("timestamp", "sendTime", "createTime"));
    return {.userId = owner,
            .messageId = id ? *id : MessageOrder::newClientMsgId().sliced(2),
            .sendId = record.first("sendId", "fromId", "senderId").text(),
            .type = type.text(QString::number(int(MessageType::Text))),
            .timestamp = time,
            .status = MessageStatus::sent,
            .messageType = int(type.integer()),
            .sendTime = time,
            .extraJson = extra.isEmpty() ? std::nullopt : std::optional(Json(extra).encode())};
}

} // namespace

MessageEntity messageFromServer(const Json& record, const QString& owner, const QString& sessionId)
{
    const Profile sender = Profile::senderOf(record);
    QJsonObject extra;
    putCommonExtra(extra, record);
    put(extra, "chatBubble", record.first("chatBubble", "bubble"));
    put(extra, "sendNickName", QJsonValue(sender.nickname));
    put(extra, "senderAvatarUrl", QJsonValue(sender.avatar));
    const bool isSelf = record.first("sendId", "fromId", "senderId").text() == owner;
    if (isSelf)
        put(extra, "clientMsgId", record["clientMsgId"]);
    else
        extra.remove("clientMsgId"); // It keys the row in the list, so another sender must not choose it.

    MessageEntity message = commonFields(record, owner, extra);
    const int status = int(record.first("status", "messageStatus").integer(MessageStatus::sent));
    message.sessionId = sessionId;
    message.recvId = record.first("recvId", "toId").text(sessionId);
    message.content = record["content"].text();
    message.isRead = status == readOnServer;
    message.isSelf = isSelf;
    message.status = status == 0 || status == readOnServer ? MessageStatus::sent : status;
    message.seqNo = MessageOrder::parseSeqNo(record.first("seqNo", "seq_no"));
    return message;
}

MessageEntity systemNoticeFromServer(const Json& notice, const QString& owner)
{
    QJsonObject extra;
    for (const char* key : {"seqNo", "title", "intro", "coverUrl"})
        put(extra, key, notice[key]);
    putCommonExtra(extra, notice);

    MessageEntity message = commonFields(notice, owner, extra);
    message.sessionId = SessionIdUtil::systemNotification;
    message.recvId = owner;
    message.content = notice.first("content", "title").text();
    return message;
}

bool isBlankText(const MessageEntity& message)
{
    return isType(message.type, MessageType::Text) && message.content.trimmed().isEmpty();
}

} // namespace ondrel
