#pragma once

#include "shared/navigation/router.h"

namespace ondrel {

/// The choice of a forward's receivers, and the reader of a merged record.
RouteTable forwardRoutes();

} // namespace ondrel
