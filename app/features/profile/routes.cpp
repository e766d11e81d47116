#include "features/profile/routes.h"

namespace ondrel {

RouteTable profileRoutes()
{
    return {
        // The profile.

        // The friend settings.

        // All friends and all groups.

        // Friends not seen for a while.
    };
}

} // namespace ondrel
