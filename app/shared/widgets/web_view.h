#pragma once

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

/// The function `name` of the web view module; null when the module is missing or turned off (ONDREL_WEB_VIEW=off).
QFunctionPointer webViewModuleEntry(const char* name);

} // namespace ondrel
