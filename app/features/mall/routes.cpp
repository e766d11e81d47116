#include "features/mall/routes.h"

namespace ondrel {

RouteTable mallRoutes()
{
    RouteTable routes;
    for (RouteTable part : {numberRoutes(), ownedRoutes(), vipRoutes()})
        std::ranges::move(part, std::back_inserter(routes));
    return routes;
}

} // namespace ondrel
