#pragma once

#include "core/common/json.h"

#include <optional>

// The red packets and transfers as the service and the money messages describe them. Reading never fails: each key
// has its default, and amounts and times stay the service's texts.

namespace ondrel {

/// What a packet says when its sender wrote nothing.
QString defaultGreeting();

enum class RedPacketStatus { available, exhausted, expired, refunded };
enum class TransferStatus { pending, claimed, expired, refunded };

/// In any case; anything unknown is `available` or `pending`.
RedPacketStatus redPacketStatusOf(const QString& text);
TransferStatus transferStatusOf(const QString& text);
QString wireText(RedPacketStatus status);
QString wireText(TransferStatus status);

struct RedPacketClaim {
    static RedPacketClaim fromJson(const Json& object);
    QJsonObject toJson() const;

    QString id;
    QString packetId;
    QString userId;
    QString amount = "0.00";
    QString claimedAt;
    std::optional<QString> nickName;
    std::optional<QString> headImage;
};

struct RedPacketDetail {
    static RedPacketDetail fromJson(const Json& object);
    QJsonObject toJson() const;
    /// The same packet with these three changed, as when it turns out spent.
    RedPacketDetail copyWith(int remainingCount, RedPacketStatus status, bool canClaim) const;

    QString id;
    QString senderId;
    /// 1 a one-to-one chat, 2 a group.
    int scene = 1;
    QString targetId;
    QString sessionId;
    /// 1 equal shares, 2 random ones.
    int kind = 1;
    QString totalAmount = "0.00";
    int totalCount = 1;
    QString remainingAmount = "0.00";
    int remainingCount = 0;
    QString refundAmount = "0.00";
    QString maxShareAmount = "200.00";
    std::optional<QString> coverUrl;
    QString remark = defaultGreeting();
    RedPacketStatus status = RedPacketStatus::available;
    QString createdAt;
    QString expiresAt;
    std::optional<RedPacketClaim> myClaim;
    bool canClaim = false;
    std::optional<QString> claimDisabledReason;
    std::optional<QString> bestClaimId;
};

/// The service's limits for sending.
struct RedPacketConfig {
    static RedPacketConfig fromJson(const Json& object);
    QJsonObject toJson() const;

    QString currency = "CNY";
    QString maxShareAmount = "200.00";
    int maxCount = 5000;
    int expireHours = 24;
};

struct RedPacketCover {
    static RedPacketCover fromJson(const Json& object);
    QJsonObject toJson() const;

    QString id;
    QString url;
};

/// What a payment sends. The pay password goes only here.
struct RedPacketSendParam {
    QJsonObject toJson() const;

    QString requestId;
    int scene = 1;
    QString targetId;
    int kind = 1;
    QString amount;
    int count = 1;
    QString payPassword;
    std::optional<QString> coverId;
    QString remark;
};

struct TransferDetail {
    static TransferDetail fromJson(const Json& object);
    QJsonObject toJson() const;

    QString id;
    QString senderId;
    QString receiverId;
    int scene = 1;
    std::optional<QString> groupId;
    QString sessionId;
    QString amount = "0.00";
    QString remark;
    TransferStatus status = TransferStatus::pending;
    QString createdAt;
    QString expiresAt;
    std::optional<QString> claimedAt;
    std::optional<QString> refundedAt;
    bool canClaim = false;
    std::optional<QString> claimDisabledReason;
};

struct TransferSendParam {
    QJsonObject toJson() const;

    QString requestId;
    int scene = 1;
    QString receiverId;
    std::optional<QString> groupId;
    QString amount;
    QString payPassword;
    QString remark;
};

/// The content of a red packet message (type 25).
struct RedPacketMessageContent {
    static RedPacketMessageContent fromJson(const Json& object);
    /// None for a blank text, one that is no JSON, or JSON that is no object.
    static std::optional<RedPacketMessageContent> tryParse(const QString& text);
    QJsonObject toJson() const;

    QString packetId;
    int kind = 1;
    std::optional<QString> coverUrl;
    QString remark = defaultGreeting();
    QString expiresAt;
    /// Done for this user: the flag, or the status "CLAIMED" or "EXHAUSTED" exactly.
    bool isClaimed = false;
    std::optional<QString> status;
};

/// The content of a transfer message and of its receipt (type 27).
struct TransferMessageContent {
    static TransferMessageContent fromJson(const Json& object);
    static std::optional<TransferMessageContent> tryParse(const QString& text);
    QJsonObject toJson() const;

    QString transferId;
    QString senderId;
    QString receiverId;
    std::optional<QString> receiverName;
    std::optional<QString> groupId;
    QString amount = "0.00";
    QString remark;
    QString expiresAt;
    /// The flag, the status "CLAIMED" exactly, or a receipt.
    bool isClaimed = false;
    std::optional<QString> status;
    bool isReceipt = false;
};

/// One page of a money list. The page does not judge the cursor: each list decides where paging ends.
template <class Record>
struct MoneyPage {
    std::optional<QString> nextCursor;
    QList<Record> records;
};

namespace MoneyReplies {

/// The object under "data", else the reply itself; none when the reply is no object.
std::optional<Json> recordOf(const Json& reply);
/// The object records in their order, and the cursor as text; an empty page for anything else.
template <class Record>
MoneyPage<Record> pageOf(const Json& reply)
{
    MoneyPage<Record> page;
    const std::optional<Json> object = recordOf(reply);
    if (!object)
        return page;
    for (const Json& item : (*object)["records"].items())
        if (item.isObject())
            page.records.append(Record::fromJson(item));
    page.nextCursor = (*object)["nextCursor"].optText();
    return page;
}

} // namespace MoneyReplies

namespace MoneyJson {

/// An integer or the text of one; a fraction, another text or nothing gives the fallback.
int integer(const Json& value, int fallback);
/// Only the JSON boolean true.
bool flag(const Json& value);

} // namespace MoneyJson

} // namespace ondrel
