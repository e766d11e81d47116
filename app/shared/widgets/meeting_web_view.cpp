/*
 * Creates the meeting view through a module entry looked up by name, or returns null without one.
 */
#include "shared/widgets/meeting_web_view.h"

#include "shared/widgets/web_view.h"

namespace ondrel {

MeetingWebView* MeetingWebView::create()
{
    const auto make = reinterpret_cast<MeetingWebView* (*)()>(webViewModuleEntry("ondrelCreateMeetingWebView"));
    return make ? make() : nullptr;
}

} // namespace ondrel
