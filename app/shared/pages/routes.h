#pragma once

#include "shared/navigation/router.h"

namespace ondrel {

RouteTable sharedRoutes();

} // namespace ondrel
