#include "services/message/recharge_card_sender.h"

#include "core/common/clock.h"
#include "core/common/message_type.h"
#include "core/common/process_wide.h"
#include "core/database/app_database.h"
#include "core/database/message_store.h"
#include "core/database/session_store.h"
#include "services/account/account_providers.h"
#include "services/api/message_api_service.h"
#include "services/message/recharge_card.h"

namespace ondrel {

namespace {

void saveCard(Db& db, const MessageEntity& card)
{
    store::saveMessage(db, card);
    store::updateSessionOnMessage(db, card.userId, card.sessionId, card, 0);
}

} // namespace

RechargeCardSender& RechargeCardSender::instance()
{
    static ProcessWide<RechargeCardSender> one;
    return one.get();
}

MessageEntity rechargeCardRow(const QString& ownId, const QString& content, const Json& reply, qint64 now)
{
    const Json answer = reply.isObject() ? reply : Json();
    // Only a date text names the time; an epoch number does not.
    const Json sentAt = answer.first("sendTime", "timestamp");
    const qint64 time = sentAt.isText() ? parseDateText(sentAt.text()).value_or(now) : now;
    return {.userId = ownId,
            .messageId = answer.first("id", "messageId").text(QString::number(now)),
            .sessionId = RechargeCard::customerServiceSession(ownId),
            .sendId = ownId,
            .recvId = "1",
            .type = "recharge_card",
            .content = content,
            .timestamp = time,
            .isRead = false,
            .isSelf = true,
            .status = MessageStatus::sent,
            .messageType = int(MessageType::RechargeCard),
            .sendTime = time};
}

Task<QString> RechargeCardSender::sendCard(Json package)
{
    const QString ownId = currentUserId();
    const QString content = RechargeCard::content(RechargeCard::coinCount(package), RechargeCard::priceOf(package));
    const QString sessionId = RechargeCard::customerServiceSession(ownId);
    const Json reply =
        co_await MessageApiService::sendMessage(content, ownId, sessionId, 1, int(MessageType::RechargeCard));
    co_await db().write(saveCard, rechargeCardRow(ownId, content, reply, nowMs()));
    co_return sessionId;
}

} // namespace ondrel
