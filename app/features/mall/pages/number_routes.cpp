#include "features/mall/routes.h"

namespace ondrel {

RouteTable numberRoutes()
{
    return {};
}

} // namespace ondrel
