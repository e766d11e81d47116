#pragma once

#include "core/platform/modules.h"

#include <QWidget>

namespace ondrel {

/// A web page inside the window. The browser engine is far heavier than the rest of the client, so it lives in a
/// module of its own (modules/web_view) that is loaded by the first `create`.
class WebView : public QWidget {
public:
    /// Null when the module is missing or cannot run here. The setting ONDREL_WEB_VIEW=off says so too.
    static WebView* create();

    /// Shows a document on a transparent background. Its scripts do not run.
    virtual void setHtml(const QString& html) = 0;
    /// Shows a web page with its scripts. Only http and https addresses are loaded, here and by the page's links.
    virtual void load(const QUrl& address) = 0;
};

/// The setting ONDREL_WEB_VIEW=off, with which no web view is made.
bool webViewTurnedOff();

/// The function `name` of the web view module; null when the module is missing or turned off.
template <class Function>
Function* webViewModuleEntry(const char* name)
{
    return webViewTurnedOff() ? nullptr : moduleEntry<Function>("ondrel_web_view", name);
}

} // namespace ondrel
