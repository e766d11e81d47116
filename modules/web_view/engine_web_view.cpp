/*
 * Shows web content without letting the main frame leave http and https once an address is loaded.
 * setHtml writes markup into the current page, and scripts are off in the one that the view starts
 * with; load puts a fresh WebOnlyPage in its place for each address. The view is made only after
 * startEngine has succeeded.
 */
#include "engine.h"
#include "shared/widgets/web_view.h"

#include <QVBoxLayout>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace ondrel {

namespace {

bool isWebAddress(const QUrl& address)
{
    return address.scheme() == u"http" || address.scheme() == u"https";
}

/// Stays on the web, and opens in place what asks for a new window.
class WebOnlyPage : public QWebEnginePage {
public:
    explicit WebOnlyPage(QObject* parent) : QWebEnginePage(parent)
    {
        settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
        connect(this, &QWebEnginePage::newWindowRequested, this, [this](const QWebEngineNewWindowRequest& request) {
            if (request.isUserInitiated() && isWebAddress(request.requestedUrl()))
                load(request.requestedUrl());
        });
    }

protected:
    bool acceptNavigationRequest(const QUrl& address, NavigationType, bool isMainFrame) override
    {
        return !isMainFrame || isWebAddress(address);
    }
};

class EngineWebView : public WebView {
public:
    EngineWebView()
    {
        m_view->setContextMenuPolicy(Qt::NoContextMenu);
        m_view->page()->setBackgroundColor(Qt::transparent);
        // Settings belong to the page, not the view, so this does not carry over to the pages that
        // load creates.
        m_view->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins({});
        layout->addWidget(m_view);
    }

    void setHtml(const QString& html) override { m_view->setHtml(html); }

    void load(const QUrl& address) override
    {
        // The view deletes its former page, being its parent, so repeated loads do not pile up
        // pages.
        m_view->setPage(new WebOnlyPage(m_view));
        if (isWebAddress(address))
            m_view->load(address);
    }

private:
    QWebEngineView* m_view = new QWebEngineView(this);
};

} // namespace

extern "C" WebView* ondrelCreateWebView()
{
    return startEngine() ? new EngineWebView : nullptr;
}

} // namespace ondrel
