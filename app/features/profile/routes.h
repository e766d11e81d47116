#pragma once

#include "shared/navigation/router.h"

namespace ondrel {

/// Another user's profile and the friend settings, and the tools that manage all friends, all groups and the friends
/// who have not been online for a while.
RouteTable profileRoutes();

} // namespace ondrel
