#include "shared/widgets/web_view.h"

#include "core/common/log.h"
#include "core/platform/modules.h"

#include <QLibrary>

namespace ondrel {

QFunctionPointer webViewModuleEntry(const char* name)
{
    if (qEnvironmentVariable("ONDREL_WEB_VIEW") == u"off")
        return nullptr;
    QLibrary module(modulePath("ondrel_web_view"));
    const QFunctionPointer entry = module.resolve(name);
    if (!entry)
        debugLog("[WebView.create] %1", module.errorString());
    return entry;
}

WebView* WebView::create()
{
    const auto make = reinterpret_cast<WebView* (*)()>(webViewModuleEntry("ondrelCreateWebView"));
    return make ? make() : nullptr;
}

} // namespace ondrel
