/*
 * Fetches the present state of a red packet or a transfer and then chooses what to show on the
 * host. Every function ties itself to the host, awaits the service and goes on only with a record
 * and a host still in sight. A red packet leads to the open dialog or the detail page, a transfer
 * to its own page.
 */
#include "features/message/money/money_openers.h"

#include "features/message/money/red_packet_open_dialog.h"
#include "services/money/fund_status_manager.h"
#include "services/money/red_packet_api_service.h"
#include "services/money/red_packet_claimer.h"
#include "services/money/transfer_api_service.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/toast_util.h"

#include <QWidget>

namespace ondrel::MoneyOpeners {

Task<> openRedPacket(QWidget* host, QString packetId, bool isOwn)
{
    co_await bindTo(host);
    if (packetId.isEmpty())
        co_return;
    std::optional<RedPacketDetail> packet;
    try {
        // The service marks a spent packet, also when the chat is left before the answer.
        packet = co_await RedPacketClaimer::instance().look(packetId);
    } catch (const std::exception& error) {
        ToastUtil::show("获取红包详情失败: " + errorText(error));
        co_return;
    }
    // An empty answer is no exception, so it gets its own message.
    if (!packet) {
        ToastUtil::show("红包信息获取失败");
        co_return;
    }
    if (!host->isVisible())
        co_return;
    // A sender's own packet with scene 1 goes to the detail page even while it is openable; with
    // another scene the sender gets the dialog too.
    if (isOpenable(*packet) && !(packet->scene == 1 && isOwn))
        RedPacketOpenDialog::show(host, *packet);
    else
        ResponsiveUtil::push(host, "/red_packet_detail", *packet);
}

Task<> showRedPacketDetail(QWidget* host, QString packetId)
{
    co_await bindTo(host);
    // Without a packet this ends silently, with no toast as in `openRedPacket`.
    const std::optional<RedPacketDetail> packet = co_await orElse(RedPacketApiService::getDetail(packetId));
    if (packet && host->isVisible())
        ResponsiveUtil::push(host, "/red_packet_detail", *packet);
}

Task<> openTransfer(QWidget* host, QString transferId)
{
    co_await bindTo(host);
    if (transferId.isEmpty())
        co_return;
    std::optional<TransferDetail> transfer;
    try {
        transfer = co_await TransferApiService::getDetail(transferId);
    } catch (const std::exception& error) {
        ToastUtil::show("获取转账详情失败: " + errorText(error));
        co_return;
    }
    // Stands before the visibility test, so the claim is noted even when the host has been hidden
    // meanwhile.
    if (transfer && transfer->status == TransferStatus::claimed)
        FundStatusManager::instance().markTransferClaimed(transferId);
    if (transfer && host->isVisible())
        ResponsiveUtil::push(host, "/transfer_detail", *transfer);
}

} // namespace ondrel::MoneyOpeners
