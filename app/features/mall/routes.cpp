/*
 * Gathers the mall's routes into one table: its own page first, then the three parts in order.
 */
#include "features/mall/routes.h"

#include "features/mall/pages/mall_page.h"

namespace ondrel {

RouteTable mallRoutes()
{
    RouteTable routes{{"/mall", plainPage<MallPage>}};
    for (RouteTable part : {numberRoutes(), ownedRoutes(), vipRoutes()})
        std::ranges::move(part, std::back_inserter(routes));
    return routes;
}

} // namespace ondrel
