#pragma once

#include "shared/navigation/router.h"

namespace ondrel {

/// The contacts tab's list and the pages it opens: requests, adding friends, friend groups, pickers and searches.
RouteTable contactRoutes();

} // namespace ondrel
