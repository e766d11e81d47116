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
