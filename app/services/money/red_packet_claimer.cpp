#include "services/money/red_packet_claimer.h"

#include "core/common/process_wide.h"
#include "services/feedback/user_notices.h"
#include "services/money/fund_status_manager.h"
#include "services/money/red_packet_api_service.h"
#include "services/money/wallet_notifier.h"

namespace ondrel {

bool isSpentFor(const RedPacketDetail& packet)
{
    return packet.myClaim || packet.status == RedPacketStatus::exhausted || packet.remainingCount < 1;
}

bool isOpenable(const RedPacketDetail& packet)
{
    return !isSpentFor(packet) && packet.status == RedPacketStatus::available;
}

RedPacketClaimer& RedPacketClaimer::instance()
{
    static ProcessWide<RedPacketClaimer> one;
    return one.get();
}

Task<RedPacketOpening> RedPacketClaimer::open(RedPacketDetail packet)
{
    const QString id = packet.id;
    const QString owner = FundStatusManager::instance().userId();
    QString refusal;
    try {
        std::optional<RedPacketClaim> claim = co_await RedPacketApiService::claimRedPacket(id);
        if (!claim)
            co_return RedPacketOpening{.packet = std::move(packet)};
        FundStatusManager::instance().markRedPacketClaimed(id, owner);
        if (owner == FundStatusManager::instance().userId())
            WalletNotifier::instance().fetchAccountBalance();
        // The share is the user's whatever the refresh says.
        std::optional<RedPacketDetail> now = co_await orElse(RedPacketApiService::getDetail(id));
        co_return RedPacketOpening{.claim = std::move(claim), .packet = now ? std::move(*now) : std::move(packet)};
    } catch (const std::exception& error) {
        refusal = refusalOf(error);
    }
    // Told before the refresh, which may take its time.
    userNotices().publish(refusal);
    const bool gone = meansGone(refusal);
    const std::optional<RedPacketDetail> now = co_await orElse(RedPacketApiService::getDetail(id));
    RedPacketOpening opening{.packet = now    ? *now
                                       : gone ? packet.copyWith(0, RedPacketStatus::exhausted, false)
                                              : std::move(packet)};
    if (gone || isSpentFor(opening.packet))
        FundStatusManager::instance().markRedPacketClaimed(id, owner);
    co_return opening;
}

Task<std::optional<RedPacketDetail>> RedPacketClaimer::look(QString packetId)
{
    const QString owner = FundStatusManager::instance().userId();
    std::optional<RedPacketDetail> packet = co_await RedPacketApiService::getDetail(packetId);
    if (packet && isSpentFor(*packet))
        FundStatusManager::instance().markRedPacketClaimed(packetId, owner);
    co_return packet;
}

QString refusalOf(const std::exception& error)
{
    const QString message = errorText(error).trimmed();
    return message.isEmpty() ? "手慢了，红包派完了" : message;
}

bool meansGone(const QString& refusal)
{
    static const QStringList marks{"手慢", "派完", "领完", "空", "已领", "过期", "失效"};
    return std::ranges::any_of(marks, [&](const QString& mark) { return refusal.contains(mark); });
}

} // namespace ondrel
