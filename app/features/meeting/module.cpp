#include "features/meeting/routes.h"
#include "features/meeting/window/meeting_window_app.h"
#include "shared/widgets/window/sub_window.h"

ONDREL_FEATURE_MODULE(meeting, ondrel::meetingRoutes)

/// Runs the meeting window's app in `window`, which the start has set up and shown.
extern "C" Q_DECL_EXPORT void ondrelRunMeetingWindow(ondrel::SubWindow* window, const ondrel::MeetingLaunch* launch)
{
    new ondrel::MeetingWindowApp(*window, *launch);
}
