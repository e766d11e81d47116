#include "features/transfer/routes.h"

namespace ondrel {

RouteTable transferRoutes()
{
    return {};
}

} // namespace ondrel
