#include "services/money/money_records.h"

#include <QVariant>

namespace ondrel {

namespace {

QString text(const Json& object, const char* key, const QString& fallback = {})
{
    return object[key].text(fallback);
}

std::optional<QString> optionalText(const Json& object, const char* key)
{
    return object[key].optText();
}

void putOptional(QJsonObject& object, const char* key, const std::optional<QString>& value)
{
    if (value)
        object[key] = *value;
}

template <class Content>
std::optional<Content> parseContent(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const Json decoded = Json::parse(text);
    if (!decoded.isObject())
        return std::nullopt;
    return Content::fromJson(decoded);
}

} // namespace

QString defaultGreeting()
{
    return QStringLiteral("恭喜发财，大吉大利");
}

namespace MoneyJson {

int integer(const Json& value, int fallback)
{
    if (value.isText())
        return int(parseInteger(value.text()).value_or(fallback));
    // Whole numbers are kept as integers; any other number has a fraction.
    const QVariant number = value.value().toVariant();
    return number.typeId() == QMetaType::LongLong ? int(number.toLongLong()) : fallback;
}

bool flag(const Json& value)
{
    return value.value().isBool() && value.value().toBool();
}

} // namespace MoneyJson

std::optional<Json> MoneyReplies::recordOf(const Json& reply)
{
    if (!reply.isObject())
        return std::nullopt;
    return reply["data"].isObject() ? reply["data"] : reply;
}

RedPacketStatus redPacketStatusOf(const QString& text)
{
    const QString upper = text.toUpper();
    if (upper == u"EXHAUSTED")
        return RedPacketStatus::exhausted;
    if (upper == u"EXPIRED")
        return RedPacketStatus::expired;
    if (upper == u"REFUNDED")
        return RedPacketStatus::refunded;
    return RedPacketStatus::available;
}

TransferStatus transferStatusOf(const QString& text)
{
    const QString upper = text.toUpper();
    if (upper == u"CLAIMED")
        return TransferStatus::claimed;
    if (upper == u"EXPIRED")
        return TransferStatus::expired;
    if (upper == u"REFUNDED")
        return TransferStatus::refunded;
    return TransferStatus::pending;
}

QString wireText(RedPacketStatus status)
{
    constexpr const char* texts[] = {"AVAILABLE", "EXHAUSTED", "EXPIRED", "REFUNDED"};
    return texts[int(status)];
}

QString wireText(TransferStatus status)
{
    constexpr const char* texts[] = {"PENDING", "CLAIMED", "EXPIRED", "REFUNDED"};
    return texts[int(status)];
}

RedPacketClaim RedPacketClaim::fromJson(const Json& o)
{
    return {.id = text(o, "id"),
            .packetId = text(o, "packetId"),
            .userId = text(o, "userId"),
            .amount = text(o, "amount", "0.00"),
            .claimedAt = text(o, "claimedAt"),
            .nickName = optionalText(o, "nickName"),
            .headImage = optionalText(o, "headImage")};
}

QJsonObject RedPacketClaim::toJson() const
{
    QJsonObject o{{"id", id}, {"packetId", packetId}, {"userId", userId}, {"amount", amount}, {"claimedAt", claimedAt}};
    putOptional(o, "nickName", nickName);
    putOptional(o, "headImage", headImage);
    return o;
}

RedPacketDetail RedPacketDetail::fromJson(const Json& o)
{
    RedPacketDetail d;
    d.id = text(o, "id");
    d.senderId = text(o, "senderId");
    d.scene = MoneyJson::integer(o["scene"], 1);
    d.targetId = text(o, "targetId");
    d.sessionId = text(o, "sessionId");
    d.kind = MoneyJson::integer(o["kind"], 1);
    d.totalAmount = text(o, "totalAmount", "0.00");
    d.totalCount = MoneyJson::integer(o["totalCount"], 1);
    d.remainingAmount = text(o, "remainingAmount", "0.00");
    d.remainingCount = MoneyJson::integer(o["remainingCount"], 0);
    d.refundAmount = text(o, "refundAmount", "0.00");
    d.maxShareAmount = text(o, "maxShareAmount", "200.00");
    d.coverUrl = optionalText(o, "coverUrl");
    d.remark = text(o, "remark", defaultGreeting());
    d.status = redPacketStatusOf(text(o, "status"));
    d.createdAt = text(o, "createdAt");
    d.expiresAt = text(o, "expiresAt");
    if (o["myClaim"].isObject())
        d.myClaim = RedPacketClaim::fromJson(o["myClaim"]);
    d.canClaim = MoneyJson::flag(o["canClaim"]);
    d.claimDisabledReason = optionalText(o, "claimDisabledReason");
    d.bestClaimId = optionalText(o, "bestClaimId");
    return d;
}

QJsonObject RedPacketDetail::toJson() const
{
    QJsonObject o{{"id", id},
                  {"senderId", senderId},
                  {"scene", scene},
                  {"targetId", targetId},
                  {"sessionId", sessionId},
                  {"kind", kind},
                  {"totalAmount", totalAmount},
                  {"totalCount", totalCount},
                  {"remainingAmount", remainingAmount},
                  {"remainingCount", remainingCount},
                  {"refundAmount", refundAmount},
                  {"maxShareAmount", maxShareAmount},
                  {"remark", remark},
                  {"status", wireText(status)},
                  {"createdAt", createdAt},
                  {"expiresAt", expiresAt},
                  {"canClaim", canClaim}};
    putOptional(o, "coverUrl", coverUrl);
    if (myClaim)
        o["myClaim"] = myClaim->toJson();
    putOptional(o, "claimDisabledReason", claimDisabledReason);
    putOptional(o, "bestClaimId", bestClaimId);
    return o;
}

RedPacketDetail RedPacketDetail::copyWith(int newRemainingCount, RedPacketStatus newStatus, bool newCanClaim) const
{
    RedPacketDetail copy = *this;
    copy.remainingCount = newRemainingCount;
    copy.status = newStatus;
    copy.canClaim = newCanClaim;
    return copy;
}

RedPacketConfig RedPacketConfig::fromJson(const Json& o)
{
    return {.currency = text(o, "currency", "CNY"),
            .maxShareAmount = text(o, "maxShareAmount", "200.00"),
            .maxCount = MoneyJson::integer(o["maxCount"], 5000),
            .expireHours = MoneyJson::integer(o["expireHours"], 24)};
}

QJsonObject RedPacketConfig::toJson() const
{
    return {{"currency", currency},
            {"maxShareAmount", maxShareAmount},
            {"maxCount", maxCount},
            {"expireHours", expireHours}};
}

RedPacketCover RedPacketCover::fromJson(const Json& o)
{
    return {.id = text(o, "id"), .url = text(o, "url")};
}

QJsonObject RedPacketCover::toJson() const
{
    return {{"id", id}, {"url", url}};
}

QJsonObject RedPacketSendParam::toJson() const
{
    QJsonObject o{{"requestId", requestId}, {"scene", scene}, {"targetId", targetId},      {"kind", kind},
                  {"amount", amount},       {"count", count}, {"payPassword", payPassword}};
    if (coverId && !coverId->isEmpty())
        o["coverId"] = *coverId;
    const QString greeting = remark.trimmed();
    o["remark"] = greeting.isEmpty() ? defaultGreeting() : greeting;
    return o;
}

TransferDetail TransferDetail::fromJson(const Json& o)
{
    TransferDetail d;
    d.id = text(o, "id");
    d.senderId = text(o, "senderId");
    d.receiverId = text(o, "receiverId");
    d.scene = MoneyJson::integer(o["scene"], 1);
    d.groupId = optionalText(o, "groupId");
    d.sessionId = text(o, "sessionId");
    d.amount = text(o, "amount", "0.00");
    d.remark = text(o, "remark");
    d.status = transferStatusOf(text(o, "status"));
    d.createdAt = text(o, "createdAt");
    d.expiresAt = text(o, "expiresAt");
    d.claimedAt = optionalText(o, "claimedAt");
    d.refundedAt = optionalText(o, "refundedAt");
    d.canClaim = MoneyJson::flag(o["canClaim"]);
    d.claimDisabledReason = optionalText(o, "claimDisabledReason");
    return d;
}

QJsonObject TransferDetail::toJson() const
{
    QJsonObject o{{"id", id},
                  {"senderId", senderId},
                  {"receiverId", receiverId},
                  {"scene", scene},
                  {"sessionId", sessionId},
                  {"amount", amount},
                  {"remark", remark},
                  {"status", wireText(status)},
                  {"createdAt", createdAt},
                  {"expiresAt", expiresAt},
                  {"canClaim", canClaim}};
    putOptional(o, "groupId", groupId);
    putOptional(o, "claimedAt", claimedAt);
    putOptional(o, "refundedAt", refundedAt);
    putOptional(o, "claimDisabledReason", claimDisabledReason);
    return o;
}

QJsonObject TransferSendParam::toJson() const
{
    QJsonObject o{{"requestId", requestId}, {"scene", scene}, {"receiverId", receiverId}};
    if (scene == 2 && groupId && !groupId->isEmpty())
        o["groupId"] = *groupId;
    o["amount"] = amount;
    o["payPassword"] = payPassword;
    o["remark"] = remark;
    return o;
}

RedPacketMessageContent RedPacketMessageContent::fromJson(const Json& o)
{
    RedPacketMessageContent c;
    c.packetId = text(o, "packetId");
    c.kind = MoneyJson::integer(o["kind"], 1);
    c.coverUrl = optionalText(o, "coverUrl");
    c.remark = text(o, "remark", defaultGreeting());
    c.expiresAt = text(o, "expiresAt");
    c.status = optionalText(o, "status");
    c.isClaimed = MoneyJson::flag(o["isClaimed"]) || c.status == u"CLAIMED" || c.status == u"EXHAUSTED";
    return c;
}

std::optional<RedPacketMessageContent> RedPacketMessageContent::tryParse(const QString& text)
{
    return parseContent<RedPacketMessageContent>(text);
}

QJsonObject RedPacketMessageContent::toJson() const
{
    QJsonObject o{{"packetId", packetId}, {"kind", kind}};
    putOptional(o, "coverUrl", coverUrl);
    o["remark"] = remark;
    o["expiresAt"] = expiresAt;
    if (isClaimed)
        o["isClaimed"] = true;
    putOptional(o, "status", status);
    return o;
}

TransferMessageContent TransferMessageContent::fromJson(const Json& o)
{
    TransferMessageContent c;
    c.transferId = text(o, "transferId");
    c.senderId = text(o, "senderId");
    c.receiverId = text(o, "receiverId");
    c.receiverName = optionalText(o, "receiverName");
    c.groupId = optionalText(o, "groupId");
    c.amount = text(o, "amount", "0.00");
    c.remark = text(o, "remark");
    c.expiresAt = text(o, "expiresAt");
    c.status = optionalText(o, "status");
    c.isReceipt = MoneyJson::flag(o["isReceipt"]);
    c.isClaimed = MoneyJson::flag(o["isClaimed"]) || c.status == u"CLAIMED" || c.isReceipt;
    return c;
}

std::optional<TransferMessageContent> TransferMessageContent::tryParse(const QString& text)
{
    return parseContent<TransferMessageContent>(text);
}

QJsonObject TransferMessageContent::toJson() const
{
    QJsonObject o{{"transferId", transferId}, {"senderId", senderId}, {"receiverId", receiverId}};
    putOptional(o, "receiverName", receiverName);
    putOptional(o, "groupId", groupId);
    o["amount"] = amount;
    o["remark"] = remark;
    o["expiresAt"] = expiresAt;
    if (isClaimed)
        o["isClaimed"] = true;
    putOptional(o, "status", status);
    if (isReceipt)
        o["isReceipt"] = true;
    return o;
}

} // namespace ondrel
