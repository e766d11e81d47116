#include "features/settings/routes.h"

namespace ondrel {

RouteTable settingsRoutes()
{
    return {
        // The blacklist.

        // Batch management.

        // Abnormal friends and banned groups.
    };
}

} // namespace ondrel
