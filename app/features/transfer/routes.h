#pragma once

#include "shared/navigation/router.h"

namespace ondrel {

/// A transfer's detail and its confirmation, the transfer history and the sending of one.
RouteTable transferRoutes();

} // namespace ondrel
