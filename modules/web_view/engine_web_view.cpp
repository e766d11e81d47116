#include "shared/widgets/web_view.h"

#include <QLoggingCategory>
#include <QQuickWindow>
#include <QVBoxLayout>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <unistd.h>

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
        m_view->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins({});
        layout->addWidget(m_view);
    }

    void setHtml(const QString& html) override { m_view->setHtml(html); }

    void load(const QUrl& address) override
    {
        m_view->setPage(new WebOnlyPage(m_view));
        if (isWebAddress(address))
            m_view->load(address);
    }

private:
    QWebEngineView* m_view = new QWebEngineView(this);
};

/// The engine ends the whole process when it is asked to sandbox the superuser.
bool engineCanStart()
{
    return geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
}

} // namespace

extern "C" WebView* ondrelCreateWebView()
{
    if (!engineCanStart())
        return nullptr;
    // Drawing through OpenGL would have had to be arranged before the application was made.
    QQuickWindow::setSceneGraphBackend("software");
    // The engine's start-up log line describes an OpenGL context, and crashes when there is none.
    QLoggingCategory::setFilterRules("qt.webenginecontext.info=false");
    return new EngineWebView;
}

} // namespace ondrel
