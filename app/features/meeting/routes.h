#pragma once

#include "shared/navigation/router.h"

namespace ondrel {

/// Creating and joining a meeting, the meeting membership, the web meeting's stand-in and the meeting room.
RouteTable meetingRoutes();

} // namespace ondrel
