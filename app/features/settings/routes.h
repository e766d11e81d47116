#pragma once

#include "shared/navigation/router.h"

namespace ondrel {

/// The settings and the tools they open: abnormal friends, banned groups, batch management and the blacklist.
RouteTable settingsRoutes();

} // namespace ondrel
