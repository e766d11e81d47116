#include "engine.h"

#include <QLoggingCategory>
#include <QQuickWindow>
#include <QWebEngineUrlScheme>

#include <unistd.h>

namespace ondrel {

bool startEngine()
{
    // The engine ends the whole process when it is asked to sandbox the superuser.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return false;
    static const bool started = [] {
        // Drawing through OpenGL would have had to be arranged before the application was made.
        QQuickWindow::setSceneGraphBackend("software");
        // The engine's start-up log line describes an OpenGL context, and crashes when there is none.
        QLoggingCategory::setFilterRules("qt.webenginecontext.info=false");
        // Known before the engine starts, or its links would count as external and never reach the page's handler.
        QWebEngineUrlScheme scheme(meetingScheme);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        QWebEngineUrlScheme::registerScheme(scheme);
        return true;
    }();
    return started;
}

} // namespace ondrel
