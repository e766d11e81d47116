/*
 * Maps three paths to page builders. The detail and send routes build their pages from what the
 * request carries, the latter by reading a MoneyChat out of its extra JSON, while the history
 * route names only its page type.
 */
#include "features/transfer/routes.h"

#include "features/transfer/send/send_transfer_page.h"
#include "features/transfer/transfer_detail_page.h"
#include "features/transfer/transfer_history_page.h"
#include "shared/pages/money_detail_route.h"

namespace ondrel {

RouteTable transferRoutes()
{
    return {
        // A transfer's detail and the history.
        {"/transfer_detail",
         [](const RouteRequest& request) {
             return moneyDetailPage<TransferDetail, TransferDetailPage>(request, "转账详情", "转账信息获取失败");
         }},
        {"/transfer_history", plainPage<TransferHistoryPage>},
        // Sending one.
        {"/send_transfer",
         [](const RouteRequest& request) { return new SendTransferPage(MoneyChat::fromExtra(request.extra.json())); }},
    };
}

} // namespace ondrel
