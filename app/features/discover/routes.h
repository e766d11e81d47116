#pragma once

#include "shared/navigation/router.h"

namespace ondrel {

/// The discover menu, publishing a moment, the notices on the user's moments and the safety articles.
RouteTable discoverRoutes();

} // namespace ondrel
