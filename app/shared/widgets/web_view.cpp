/*
 * Makes the web view through a function looked up in its module.
 */
#include "shared/widgets/web_view.h"

namespace ondrel {

bool webViewTurnedOff()
{
    // Compared exactly, so OFF in capitals does not count.
    return qEnvironmentVariable("ONDREL_WEB_VIEW") == u"off";
}

WebView* WebView::create()
{
    const auto make = webViewModuleEntry<WebView*()>("ondrelCreateWebView");
    return make ? make() : nullptr;
}

} // namespace ondrel
