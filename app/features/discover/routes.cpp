#include "features/discover/routes.h"

#include "features/discover/pages/discover_page.h"
#include "features/discover/pages/meeting_entry_page.h"
#include "features/discover/pages/meeting_member_page.h"
#include "features/discover/pages/my_orbiel_messages_page.h"
#include "features/discover/pages/ondrel_meeting_room_page.h"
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
        // Creating and joining a meeting, and the meeting membership.
        {"/ondrel_meeting", plainPage<MeetingEntryPage>},
        {"/ondrel_meeting_member", plainPage<OndrelMeetingMemberPage>},
        // Stands beneath the web meeting's overlay while it fills the window.
        {"/ondrel_meeting_room",
         [](const RouteRequest& request) -> QWidget* {
             const Json extra = request.extra.json();
             return new OndrelMeetingRoomPage(extra["joinUrl"].text(), extra["roomId"].text());
         },
         Transition::None, true},
    };
    // The moments feed.
    std::ranges::move(orbielRoutes(), std::back_inserter(routes));
    return routes;
}

} // namespace ondrel
