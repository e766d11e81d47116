#include "features/meeting/routes.h"

#include "features/meeting/pages/meeting_entry_page.h"
#include "features/meeting/pages/meeting_member_page.h"
#include "features/meeting/pages/meeting_room_page.h"
#include "features/meeting/pages/ondrel_meeting_room_page.h"

namespace ondrel {

RouteTable meetingRoutes()
{
    return {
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
        // A meeting on the media server: the meeting window's page, and the main window's when no window opens.
        {"/livekit_meeting_room",
         [](const RouteRequest& request) -> QWidget* {
             return new MeetingRoomPage(MeetingRoomArgs::fromExtra(request.extra.json()));
         }},
    };
}

} // namespace ondrel
