#include "features/settings/routes.h"

#include "features/settings/pages/batch_manage_page.h"

namespace ondrel {

RouteTable settingsRoutes()
{
    return {
        // The blacklist.

        // Batch management.
        {"/batch_manage", plainPage<BatchManagePage>},

        // Abnormal friends and banned groups.
    };
}

} // namespace ondrel
