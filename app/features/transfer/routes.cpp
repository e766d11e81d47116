#include "features/transfer/routes.h"

#include "features/transfer/send/send_transfer_page.h"

namespace ondrel {

RouteTable transferRoutes()
{
    return {
        {"/send_transfer",
         [](const RouteRequest& request) { return new SendTransferPage(MoneyChat::fromExtra(request.extra.json())); }},
    };
}

} // namespace ondrel
