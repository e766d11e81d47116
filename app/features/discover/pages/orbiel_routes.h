#pragma once

#include "shared/navigation/router.h"

namespace ondrel {

/// "/orbiel": the main feed; with "isSelf" "true" the own one, with "userId" another user's.
RouteTable orbielRoutes();

} // namespace ondrel
