#include "features/mall/routes.h"

namespace ondrel {

RouteTable ownedRoutes()
{
    return {};
}

} // namespace ondrel
