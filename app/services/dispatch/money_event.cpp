/*
 * Turns a red packet or transfer event into a chat row and reports what this account has now
 * finished with. applyMoneyEvent() looks up the stored message by the event's bizId, and a helper
 * builds the tip or receipt from that message and the frame. The row is saved only if it has a
 * session and its message id is not stored yet. The claimed ids are returned either way.
 */
#include "services/dispatch/money_event.h"

#include "core/common/clock.h"
#include "core/database/message_store.h"
#include "services/money/transfer_receipt.h"

namespace ondrel {

namespace {

// The original message decides the chat; without one, the session is worked out from the frame. A
// frame without a time gets the current one.
MessageEntity rowFor(const Frame& frame, const std::optional<MessageEntity>& original, int type)
{
    const qint64 time = frame.field("createTime", "sendTime").time(nowMs());
    return {.userId = frame.owner,
            .sessionId = original ? original->sessionId : frame.sessionId(),
            .type = QString::number(type),
            .timestamp = time,
            .isRead = true,
            .status = MessageStatus::sent,
            .messageType = type,
            .sendTime = time};
}

MessageEntity packetTip(const Frame& frame, const std::optional<MessageEntity>& packet, const QString& packetId)
{
    const QString claimer = frame.field("operatorId").text();
    const bool expired = frame.field("status").text() == u"EXPIRED";
    MessageEntity tip = rowFor(frame, packet, 21);
    // The id is built from the event, so a repeated frame gives the same id and is not stored
    // twice. Packet 7 claimed by 42 gives "tip_7_42", and its expiry gives "tip_7_expired", so
    // each claimer has a separate tip.
    tip.messageId = "tip_" + packetId + '_' + (expired ? "expired" : claimer);
    tip.content = expired                  ? "你的红包已过期，已退回剩余金额"
                  : claimer == frame.owner ? "你领取了红包"
                                           : frame.field("operatorName").text("群成员") + " 领取了你的红包";
    tip.extraJson = Json(QJsonObject{{"packetId", packetId}, {"fundType", "red_packet"}}).encode();
    return tip;
}

MessageEntity transferReceipt(const Frame& frame, const MessageEntity& transfer, const QString& transferId)
{
    const Json content = Json::parse(transfer.content);
    return receiptMessage({.owner = frame.owner,
                           .sessionId = transfer.sessionId,
                           .transferId = transferId,
                           .payerId = content["senderId"].text(transfer.sendId),
                           .payeeId = frame.field("operatorId").text(),
                           .amount = content["amount"].text("0.00"),
                           .time = frame.field("createTime", "sendTime").time(nowMs())});
}

} // namespace

MoneyOutcome applyMoneyEvent(Db& db, const Frame& frame)
{
    const QString bizId = frame.field("bizId").text(), status = frame.field("status").text();
    const QString fundType = frame.field("fundType").text();
    if (bizId.isEmpty())
        return {};
    const auto original = store::findMessageByFundBizId(db, frame.owner, bizId);

    MoneyOutcome outcome;
    if (fundType == u"red_packet" && (status == u"CLAIMED" || status == u"EXPIRED")) {
        // Somebody else's share leaves the packet open for this account.
        if (status == u"CLAIMED" && frame.field("operatorId").text() == frame.owner)
            outcome.claimedPacketId = bizId;
        outcome.message = packetTip(frame, original, bizId);
    } else if (fundType == u"transfer" && status == u"CLAIMED") {
        // Reported even when the transfer's message is not stored here; only the receipt needs it.
        outcome.claimedTransferId = bizId;
        // The receipt takes its amount, and the payer if named, from this content, so the row
        // found must itself carry the transfer's id.
        if (original && Json::parse(original->content)["transferId"].text() == bizId)
            outcome.message = transferReceipt(frame, *original, bizId);
    }

    const auto& message = outcome.message;
    // Resetting the message on a repeat leaves it set only for a row that this call has saved.
    if (message && !message->sessionId.isEmpty() && !store::getMessageByMessageId(db, frame.owner, message->messageId))
        store::saveMessage(db, *message);
    else
        outcome.message.reset();
    return outcome;
}

} // namespace ondrel
