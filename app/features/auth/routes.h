#pragma once

#include "shared/navigation/router.h"

namespace ondrel {

RouteTable authRoutes();

} // namespace ondrel
