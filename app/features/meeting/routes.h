#pragma once

#include "shared/navigation/router.h"

namespace ondrel {

/// The meeting room and what runs in it.
RouteTable meetingRoutes();

} // namespace ondrel
