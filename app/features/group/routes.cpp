#include "features/group/routes.h"

namespace ondrel {

RouteTable groupRoutes()
{
    return {
        // Settings.

        // Members, the picker, administrators and management.

        // Requests and invitations, notices and the pinned message.

        // The QR card, the view from outside, creating and editing.
    };
}

} // namespace ondrel
