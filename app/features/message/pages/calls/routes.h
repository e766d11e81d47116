#pragma once

#include "shared/navigation/router.h"

namespace ondrel {

/// "/chat_private_video" and "/chat_group_video". In a desktop pane a route builds the call view itself, for the call
/// overlay's panel; the app router builds the transparent page that hands the view to the overlay.
RouteTable callRoutes();

} // namespace ondrel
