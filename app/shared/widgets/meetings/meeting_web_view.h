#pragma once

#include "core/common/state.h"

#include <QJsonArray>
#include <QUrl>
#include <QWidget>

namespace ondrel {

/// The web meeting's page: a browser view, from the web view module, that runs the audio bridge's script in the main
/// frame before the page's own, answers the page's calls (`window.ondrelMeeting.callHandler`), intercepts the
/// "ondrelmeeting" scheme, and grants the camera, the microphone and the screen. All of it only for the origin of the
/// meeting's address: a page of another origin gets no permission, and its calls and scheme links go unanswered, as
/// do the scheme links of the frames within the meeting's page.
class MeetingWebView : public QWidget {
public:
    /// Null when the module is missing or cannot run here (as `WebView::create`).
    static MeetingWebView* create();

    static constexpr auto userAgentMark = " OndrelChat/1.0";
    /// The engine's own user agent with our mark, once.
    static QString userAgentFrom(const QString& engineDefault)
    {
        return engineDefault.contains(userAgentMark + 1) ? engineDefault : engineDefault + userAgentMark;
    }

    /// Only a page on the web is a meeting.
    static bool isMeetingAddress(const QUrl& address)
    {
        return address.scheme() == u"http" || address.scheme() == u"https";
    }

    /// A call of the page to one of the named handlers; `answer` settles the page's promise, at most once, and only
    /// while the same document of the meeting's origin is shown.
    struct Call {
        QString handler;
        QJsonArray arguments;
        std::function<void(const QJsonValue&)> answer;
    };

    /// Loads the meeting page at `joinUrl`, when it is one.
    virtual void open(const QUrl& joinUrl) = 0;
    /// Loads the same address again.
    virtual void reload() = 0;
    /// Runs `script` in the page's main frame.
    virtual void runScript(const QString& script) = 0;
    virtual QString userAgent() const = 0;

    /// The share of the load done, 0 to 1.
    Stream<double> progressChanged;
    /// The page has stopped loading, well or not.
    Stream<> loadStopped;
    /// A load of the meeting's own address failed, with the engine's description.
    Stream<QString> loadFailed;
    /// The meeting page asked for an "ondrelmeeting" address, which is not loaded.
    Stream<QUrl> schemeRequested;
    Stream<Call> called;
};

} // namespace ondrel
