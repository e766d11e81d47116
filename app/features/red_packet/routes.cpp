#include "features/red_packet/routes.h"

namespace ondrel {

RouteTable redPacketRoutes()
{
    return {};
}

} // namespace ondrel
