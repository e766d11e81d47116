#pragma once

#include "shared/navigation/router.h"

namespace ondrel {

/// The list of the main page's first tab.
RouteTable conversationRoutes();

} // namespace ondrel
