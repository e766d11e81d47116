#include "shared/widgets/meetings/meeting_web_view.h"

#include "shared/widgets/web_view.h"

namespace ondrel {

MeetingWebView* MeetingWebView::create()
{
    const auto make = webViewModuleEntry<MeetingWebView*()>("ondrelCreateMeetingWebView");
    return make ? make() : nullptr;
}

} // namespace ondrel
