#include "core/database/message_rules.h"

#include "core/common/json.h"
#include "core/common/message_type.h"
#include "core/database/db.h"

namespace ondrel::store {

namespace {

bool isKind(const MessageEntity& message, MessageType type)
{
    return message.messageType == int(type) || isExactType(message.type, type);
}

/// By its number alone: a recalled message is named "recall", and that is no event.
bool hasCode(const MessageEntity& message, MessageType type)
{
    return message.messageType == int(type) || message.type == QString::number(int(type));
}

std::optional<QString> mergedExtra(const std::optional<QString>& stored, const std::optional<QString>& incoming)
{
    if (!stored || stored->isEmpty() || stored == incoming)
        return incoming;
    if (!incoming || incoming->isEmpty())
        return stored;
    const Json old = Json::parse(*stored);
    const Json fresh = Json::parse(*incoming);
    if (!fresh.isObject())
        return incoming;
    QJsonObject merged = fresh.object();
    for (const char* key : {"chatBubble", "clientMsgId", "virtualSeqNo"})
        if (old[key].isPresent() && !fresh[key].isPresent())
            merged[key] = old[key].value();
    return merged == fresh.object() ? incoming : Json(merged).encode();
}

/// How far apart an echo and its server copy may be when only their times can pair them.
constexpr qint64 echoWindowMs = 30'000;

QString readClientMsgId(const MessageEntity& message)
{
    return Json::parse(message.extraJson.value_or(QString()))["clientMsgId"].text();
}

bool looksLikeCopyOf(const MessageEntity& echo, const MessageEntity& message)
{
    // A second echo that resembles the first is a second message.
    if (echo.sessionId != message.sessionId || echo.sendId != message.sendId)
        return false;
    if (echo.type != message.type && echo.messageType != message.messageType)
        return false;
    if (isExactType(echo.type, MessageType::Text))
        return echo.content.trimmed() == message.content.trimmed();
    return message.timestamp > echo.timestamp - echoWindowMs && message.timestamp < echo.timestamp + echoWindowMs;
}

QString keepingClaim(const QString& stored, const QString& incoming)
{
    if (!stored.contains(u"isClaimed"))
        return incoming;
    const Json old = Json::parse(stored);
    const Json fresh = Json::parse(incoming);
    if (!old["isClaimed"].isTrue() || !fresh.isObject())
        return incoming;
    QJsonObject claimed = fresh.object();
    claimed["isClaimed"] = true;
    if (old["status"].isPresent())
        claimed["status"] = old["status"].value();
    return Json(claimed).encode();
}

} // namespace

bool isRedPacket(const MessageEntity& message)
{
    return isKind(message, MessageType::RedPacket);
}

bool isTransfer(const MessageEntity& message)
{
    return isKind(message, MessageType::Transfer);
}

bool isInviteCard(const MessageEntity& message)
{
    return isType(message.type, message.messageType, MessageType::GroupInviteCard);
}

bool isRecallEvent(const MessageEntity& message)
{
    return hasCode(message, MessageType::Recall);
}

bool isTip(const MessageEntity& message)
{
    return hasCode(message, MessageType::TextTip);
}

bool isTemporaryId(const QString& messageId)
{
    return messageId.startsWith(u"temp_") || messageId.startsWith(u"tmp_");
}

QList<MessageEntity> pendingEchoes(Db& db, const QString& owner)
{
    // Both prefixes lie in this range of the message-id index; '`' follows '_'.
    auto rows = db.select<MessageEntity>(
        sql::ownerOrEmpty + " AND message_id BETWEEN 'temp_' AND 'tmp`' AND is_self AND status IN (?2, ?3)", owner,
        MessageStatus::sending, MessageStatus::uploading);
    rows.removeIf([](const MessageEntity& row) { return !isTemporaryId(row.messageId); });
    return rows;
}

std::optional<MessageEntity> echoOf(Db& db, const MessageEntity& message)
{
    if (!message.isSelf || isTemporaryId(message.messageId))
        return std::nullopt;
    const QString clientId = readClientMsgId(message);
    if (clientId.isEmpty()) {
        // Without the id only a send still under way can be paired, by its looks.
        for (const MessageEntity& echo : pendingEchoes(db, message.userId))
            if (looksLikeCopyOf(echo, message))
                return echo;
        return std::nullopt;
    }
    // The id names one message whatever became of its send: a copy that reached the server after all settles an echo
    // that was marked failed, instead of standing beside it.
    const auto echoes = db.select<MessageEntity>(
        sql::ownerOrEmpty +
            " AND message_id BETWEEN 'temp_' AND 'tmp`' AND is_self AND session_id = ?2 AND status IN (?3, ?4, ?5, ?6) "
            "AND instr(extra_json, ?7) > 0",
        message.userId, message.sessionId, MessageStatus::stickerFailed, MessageStatus::sending,
        MessageStatus::uploading, MessageStatus::failed, clientId);
    for (const MessageEntity& echo : echoes)
        if (isTemporaryId(echo.messageId) && readClientMsgId(echo) == clientId)
            return echo;
    return std::nullopt;
}

MessageEntity mergedOver(const MessageEntity& stored, MessageEntity incoming)
{
    incoming.id = stored.id;
    incoming.extraJson = mergedExtra(stored.extraJson, incoming.extraJson);
    incoming.content = keepingClaim(stored.content, incoming.content);
    if (incoming.seqNo.value_or(0) < 1)
        incoming.seqNo = stored.seqNo;
    return incoming;
}

void setContent(Db& db, const MessageEntity& row, const QString& content)
{
    db.run("UPDATE messages SET content = ? WHERE id = ?", content, row.id);
}

} // namespace ondrel::store
