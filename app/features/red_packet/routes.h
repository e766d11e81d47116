#pragma once

#include "shared/navigation/router.h"

namespace ondrel {

/// A red packet's detail, the red packet history and the sending of one.
RouteTable redPacketRoutes();

} // namespace ondrel
