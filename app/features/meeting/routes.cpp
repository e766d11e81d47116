#include "features/meeting/routes.h"

#include "features/meeting/pages/meeting_room_page.h"

namespace ondrel {

RouteTable meetingRoutes()
{
    return {
        // A meeting on the media server: the meeting window's page, and the main window's when no window opens.
        {"/livekit_meeting_room",
         [](const RouteRequest& request) -> QWidget* {
             return new MeetingRoomPage(MeetingRoomArgs::fromExtra(request.extra.json()));
         }},
    };
}

} // namespace ondrel
