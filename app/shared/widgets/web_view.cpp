#include "shared/widgets/web_view.h"

#include "core/common/log.h"
#include "core/platform/modules.h"

#include <QLibrary>

namespace ondrel {

WebView* WebView::create()
{
    if (qEnvironmentVariable("ONDREL_WEB_VIEW") == u"off")
        return nullptr;
    QLibrary module(modulePath("ondrel_web_view"));
    const auto make = reinterpret_cast<WebView* (*)()>(module.resolve("ondrelCreateWebView"));
    if (!make)
        debugLog("[WebView.create] %1", module.errorString());
    return make ? make() : nullptr;
}

} // namespace ondrel
