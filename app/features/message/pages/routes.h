#pragma once

#include "shared/navigation/router.h"

namespace ondrel {

/// The pages around a chat: its settings, the system notices, the viewers and the network diagnosis.
RouteTable messagePageRoutes();

} // namespace ondrel
