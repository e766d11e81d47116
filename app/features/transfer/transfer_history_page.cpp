/*
 * Turns transfers into history rows and sets up a page with two tabs, which differ in the list
 * they fetch and the row maker they use. A tab's fetch passes its cursor on to the API service,
 * and historyRows combines that call with receivedTransferRow or sentTransferRow. Both makers go
 * through transferRow, where one flag decides the sign, the color and the fallback title.
 */
#include "features/transfer/transfer_history_page.h"

#include "services/money/money_time.h"
#include "services/money/transfer_api_service.h"
#include "shared/navigation/responsive_util.h"
#include "shared/theme/palette.h"

namespace ondrel {

namespace {

QString statusText(TransferStatus status)
{
    // There is no default label, so a compiler that checks switches can report a status left out
    // here. A value outside the four cases gives a null string.
    switch (status) {
    case TransferStatus::pending: return "待收款";
    case TransferStatus::claimed: return "已收款";
    case TransferStatus::expired: return "已过期";
    case TransferStatus::refunded: return "已退回";
    }
    return {};
}

MoneyHistoryRow transferRow(const TransferDetail& transfer, bool received)
{
    // The fallback title is used only for an empty remark. The sign comes from the direction
    // alone, as the amount is joined as it stands: "12.50" becomes "+12.50 元" when received and
    // "-12.50 元" when sent. The detail JSON is captured by value, because the row can outlive the
    // transfer reference.
    return {
        .key = transfer.id,
        .title = !transfer.remark.isEmpty() ? transfer.remark
                 : received                 ? "收到转账"
                                            : "转账给对方",
        .time = moneyTime(transfer.createdAt, "yyyy-MM-dd HH:mm"),
        .amount = (received ? "+" : "-") + transfer.amount + " 元",
        .amountColor = received ? palette::moneyHistoryPage::transferAccent : colors::text,
        .status = statusText(transfer.status),
        .open = [json = transfer.toJson()](QWidget* host) { ResponsiveUtil::push(host, "/transfer_detail", json); }};
}

} // namespace

MoneyHistoryRow receivedTransferRow(const TransferDetail& transfer)
{
    return transferRow(transfer, true);
}

MoneyHistoryRow sentTransferRow(const TransferDetail& transfer)
{
    return transferRow(transfer, false);
}

TransferHistoryPage::TransferHistoryPage()
    : MoneyHistoryPage(
          {.title = "转账记录",
           .accent = palette::moneyHistoryPage::transferAccent,
           .unit = "笔",
           .emptyWhileLoading = true,
           .tabs = {MoneyHistoryTab{.label = "收到的转账",
                                    .countLabel = "收到转账",
                                    .emptyText = "暂无转账记录",
                                    .fetch =
                                        [](std::optional<QString> cursor) {
                                            return historyRows(TransferApiService::getReceivedList(std::move(cursor)),
                                                               &receivedTransferRow);
                                        }},
                    MoneyHistoryTab{.label = "发出的转账",
                                    .countLabel = "发出转账",
                                    .emptyText = "暂无转账记录",
                                    .fetch = [](std::optional<QString> cursor) {
                                        return historyRows(TransferApiService::getSentList(std::move(cursor)),
                                                           &sentTransferRow);
                                    }}}})
{}

} // namespace ondrel
