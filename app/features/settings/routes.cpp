#include "features/settings/routes.h"

#include "features/settings/pages/blacklist_page.h"

namespace ondrel {

RouteTable settingsRoutes()
{
    return {
        // The blacklist.
        {"/blacklist", plainPage<BlacklistPage>},

        // Batch management.

        // Abnormal friends and banned groups.
    };
}

} // namespace ondrel
