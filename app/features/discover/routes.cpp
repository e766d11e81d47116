#include "features/discover/routes.h"

#include "features/discover/pages/discover_page.h"
#include "features/discover/pages/my_orbiel_messages_page.h"
#include "features/discover/pages/orbiel_routes.h"
#include "features/discover/pages/publish_post_page.h"
#include "features/discover/pages/security_academy_page.h"

namespace ondrel {

RouteTable discoverRoutes()
{
    RouteTable routes{
        // The discover tab's menu.
        {"/discover", plainPage<DiscoverPage>},
        // Publishing, the notices and the safety articles.
        {"/publish_post", plainPage<PublishPostPage>},
        {"/my_orbiel_messages", plainPage<MyOrbielMessagesPage>},
        {"/security_academy", plainPage<SecurityAcademyPage>},
    };
    // The moments feed.
    std::ranges::move(orbielRoutes(), std::back_inserter(routes));
    return routes;
}

} // namespace ondrel
