#include "features/red_packet/routes.h"

#include "features/red_packet/red_packet_detail_page.h"
#include "features/red_packet/red_packet_history_page.h"
#include "features/red_packet/send/send_red_packet_page.h"
#include "shared/pages/money_detail_route.h"

namespace ondrel {

RouteTable redPacketRoutes()
{
    return {
        // A packet's detail and the history.
        {"/red_packet_detail",
         [](const RouteRequest& request) {
             return moneyDetailPage<RedPacketDetail, RedPacketDetailPage>(request, "红包详情", "红包信息获取失败");
         }},
        {"/red_packet_history", plainPage<RedPacketHistoryPage>},
        // Sending one.
        {"/send_red_packet",
         [](const RouteRequest& request) { return new SendRedPacketPage(MoneyChat::fromExtra(request.extra.json())); }},
    };
}

} // namespace ondrel
