#include "features/red_packet/routes.h"

#include "features/red_packet/send/send_red_packet_page.h"

namespace ondrel {

RouteTable redPacketRoutes()
{
    return {
        {"/send_red_packet",
         [](const RouteRequest& request) { return new SendRedPacketPage(MoneyChat::fromExtra(request.extra.json())); }},
    };
}

} // namespace ondrel
