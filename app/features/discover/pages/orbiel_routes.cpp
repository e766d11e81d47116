#include "features/discover/pages/orbiel_routes.h"

#include "features/discover/pages/orbiel_page.h"

namespace ondrel {

RouteTable orbielRoutes()
{
    return {
        {"/orbiel",
         [](const RouteRequest& request) {
             // The panes read the same keys as the router.
             return new OrbielPage(request.flag("isSelf"), request.query["userId"].text());
         }},
    };
}

} // namespace ondrel
