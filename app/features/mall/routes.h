#pragma once

#include "shared/navigation/router.h"

namespace ondrel {

/// The mall: its page, the premium numbers, the decorations, the owned goods and the VIP centre.
RouteTable mallRoutes();

/// The number search, category and detail.
RouteTable numberRoutes();
/// The owned goods and numbers.
RouteTable ownedRoutes();
/// The VIP centre, its orders and the purchase history.
RouteTable vipRoutes();

} // namespace ondrel
