#include "features/red_packet/red_packet_history_page.h"

#include "services/money/money_time.h"
#include "services/money/red_packet_api_service.h"
#include "shared/navigation/responsive_util.h"
#include "shared/theme/palette.h"

namespace ondrel {

namespace {

constexpr char timeFormat[] = "yyyy-MM-dd HH:mm";

QString statusText(RedPacketStatus status)
{
    switch (status) {
    case RedPacketStatus::available: return "可领取";
    case RedPacketStatus::exhausted: return "已领完";
    case RedPacketStatus::expired: return "已过期";
    case RedPacketStatus::refunded: return "已退回";
    }
    return {};
}

/// A share names only its packet, whose state comes from the service.
Task<> openPacket(QWidget* host, QString packetId)
{
    const std::optional<RedPacketDetail> packet = co_await orElse(RedPacketApiService::getDetail(packetId));
    if (packet && host->isVisible())
        ResponsiveUtil::push(host, "/red_packet_detail", packet->toJson());
}

} // namespace

MoneyHistoryRow receivedPacketRow(const RedPacketClaim& claim)
{
    return {.key = claim.id.isEmpty() ? claim.packetId : claim.id,
            .title = claim.nickName.value_or("红包 " + claim.packetId),
            .time = moneyTime(claim.claimedAt, timeFormat),
            .amount = "+" + claim.amount + " 元",
            .amountColor = palette::moneyHistoryPage::redPacketAccent,
            .open = [packetId = claim.packetId](QWidget* host) { openPacket(host, packetId); }};
}

MoneyHistoryRow sentPacketRow(const RedPacketDetail& packet)
{
    return {
        .key = packet.id,
        .title = packet.kind == 2 ? "拼手气红包" : "普通红包",
        .time = moneyTime(packet.createdAt, timeFormat),
        .amount = "-" + packet.totalAmount + " 元",
        .status = statusText(packet.status),
        .open = [json = packet.toJson()](QWidget* host) { ResponsiveUtil::push(host, "/red_packet_detail", json); }};
}

RedPacketHistoryPage::RedPacketHistoryPage()
    : MoneyHistoryPage(
          {.title = "我的红包记录",
           .accent = palette::moneyHistoryPage::redPacketAccent,
           .unit = "个",
           .tabs = {MoneyHistoryTab{.label = "收到的红包",
                                    .countLabel = "收到红包",
                                    .emptyText = "暂无收到红包记录",
                                    .fetch =
                                        [](std::optional<QString> cursor) {
                                            return historyRows(RedPacketApiService::getReceivedList(std::move(cursor)),
                                                               &receivedPacketRow);
                                        }},
                    MoneyHistoryTab{.label = "发出的红包",
                                    .countLabel = "发出红包",
                                    .emptyText = "暂无发出红包记录",
                                    .fetch = [](std::optional<QString> cursor) {
                                        return historyRows(RedPacketApiService::getSentList(std::move(cursor)),
                                                           &sentPacketRow);
                                    }}}})
{}

} // namespace ondrel
