#pragma once

#include "shared/navigation/router.h"

namespace ondrel {

/// A group's pages: settings, members and the picker, requests, notices, management, the QR card, the view from
/// outside, creating and editing.
RouteTable groupRoutes();

} // namespace ondrel
