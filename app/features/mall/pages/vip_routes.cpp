#include "features/mall/routes.h"

namespace ondrel {

RouteTable vipRoutes()
{
    return {};
}

} // namespace ondrel
