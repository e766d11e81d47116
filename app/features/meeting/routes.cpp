#include "features/meeting/routes.h"

namespace ondrel {

RouteTable meetingRoutes()
{
    return {};
}

} // namespace ondrel
