/*
 * Runs the meeting page in a browser view and carries messages between its script and the client.
 * Calls come in through MeetingBridge over a web channel, are published with a function that
 * answers them, and return under their number; the page can also speak by navigating to the
 * meeting scheme, which is published and never followed. Calls, scheme messages and requests for
 * the camera or screen are honoured only while their origin matches the join URL, so open must
 * have set it first.
 */
#include "shared/widgets/meetings/meeting_web_view.h"

#include "engine.h"
#include "meeting_bridge.h"

#include <QFile>
#include <QJsonDocument>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

namespace ondrel {

namespace {

/// The engine's code for a load that gave way to another.
constexpr int abortedLoad = -3;

bool sameOrigin(const QUrl& one, const QUrl& other)
{
    // Ports are compared as written: an address that spells out :443 does not match one that
    // leaves the port out, for which port(-1) gives -1. Two empty hosts do not match either, so
    // before a meeting is opened nothing has its origin.
    return one.scheme() == other.scheme() && one.host() == other.host() && one.port(-1) == other.port(-1) &&
           !one.host().isEmpty();
}

QString resourceText(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

QWebEngineScript documentStartScript(const QString& name, const QString& source,
                                     quint32 world = QWebEngineScript::MainWorld)
{
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(source);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(world);
    // Only the main frame gets the script; a frame embedded in the page runs without it.
    script.setRunsOnSubFrames(false);
    return script;
}

/// What the meeting page fetches of the scheme is refused; only its navigations speak.
class RefusingSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override { job->fail(QWebEngineUrlRequestJob::RequestDenied); }
};

// Hands each navigation to the function given by the view, so that the decision can use the view's
// state.
class MeetingPage : public QWebEnginePage {
public:
    MeetingPage(QWebEngineProfile* profile, std::function<bool(const QUrl&, bool)> navigation)
        : QWebEnginePage(profile), m_navigation(std::move(navigation))
    {}

protected:
    bool acceptNavigationRequest(const QUrl& address, NavigationType, bool isMainFrame) override
    {
        return m_navigation(address, isMainFrame);
    }

    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int, const QString&) override
    {
        qDebug().noquote() << "[WebView Console]" << message;
    }

private:
    std::function<bool(const QUrl&, bool)> m_navigation;
};

class EngineMeetingWebView : public MeetingWebView {
public:
    EngineMeetingWebView()
    {
        m_profile->setHttpUserAgent(userAgentFrom(m_profile->httpUserAgent()));
        m_profile->installUrlSchemeHandler(meetingScheme, new RefusingSchemeHandler(m_profile));
        m_page = new MeetingPage(
            m_profile, [this](const QUrl& address, bool isMainFrame) { return allowNavigation(address, isMainFrame); });
        QWebEngineSettings* settings = m_page->settings();
        settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
        settings->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, true);
        settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
        settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
        m_page->setBackgroundColor(Qt::transparent);

        // The channel lives in a world of its own: in the page's, any frame's script could reach its transport, and
        // the client cannot tell from which frame a call came.
        constexpr quint32 channelWorld = QWebEngineScript::ApplicationWorld;
        m_page->scripts().insert(
            documentStartScript("qwebchannel", resourceText(":/qtwebchannel/qwebchannel.js"), channelWorld));
        m_page->scripts().insert(
            documentStartScript("ondrel-channel", resourceText(":/web_view/meeting_channel.js"), channelWorld));
        // No world is named, so this script runs in the page's own, beside the page's scripts, and
        // not with the two above.
        m_page->scripts().insert(documentStartScript("ondrel-meeting", resourceText(":/web_view/meeting_page.js")));
        // Set before the object is registered, since the bridge drops a call without an answer
        // while onCall is empty.
        m_bridge->onCall = [this](int id, const QString& handler, const QJsonArray& arguments) {
            answerCall(id, handler, arguments);
        };
        m_channel->registerObject("meeting", m_bridge);
        m_page->setWebChannel(m_channel, channelWorld);

        connect(m_page, &QWebEnginePage::loadProgress, this,
                [this](int progress) { progressChanged.publish(progress / 100.0); });
        connect(m_page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& loading) {
            // Counted at the start of a load, so that answers still under way for the former
            // document are already out of date.
            if (loading.status() == QWebEngineLoadingInfo::LoadStartedStatus)
                ++m_document;
            // Two kinds of failed load are no failure to the user: one that gave way to another,
            // and a navigation to the meeting scheme, which allowNavigation turns down on purpose.
            if (loading.status() == QWebEngineLoadingInfo::LoadFailedStatus && loading.errorCode() != abortedLoad &&
                loading.url().scheme() != meetingScheme)
                loadFailed.publish(loading.errorString());
        });
        // Comes after a failed load as well as a good one, so it tells only that loading is over.
        connect(m_page, &QWebEnginePage::loadFinished, this, [this] { loadStopped.publish(); });
        connect(m_page, &QWebEnginePage::featurePermissionRequested, this,
                [this](const QUrl& origin, QWebEnginePage::Feature feature) { decide(origin, feature); });

        m_view->setContextMenuPolicy(Qt::NoContextMenu);
        m_view->setPage(m_page);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins({});
        layout->addWidget(m_view);
    }

    ~EngineMeetingWebView() override
    {
        // The page goes before the profile that it was made for.
        delete m_view;
        // The view does not own the page, whose parent is the profile, so it is deleted by hand.
        // The profile follows later, with this object's other children.
        delete m_page;
    }

    void open(const QUrl& joinUrl) override
    {
        // Kept before the load begins, because the origin checks compare with it. An address that
        // isMeetingAddress turns down is kept as well, but not loaded.
        m_joinUrl = joinUrl;
        if (isMeetingAddress(joinUrl))
            m_page->load(joinUrl);
    }

    void reload() override { open(m_joinUrl); }

    void runScript(const QString& script) override { m_page->runJavaScript(script); }

    QString userAgent() const override { return m_profile->httpUserAgent(); }

private:
    bool isMeeting(const QUrl& address) const { return sameOrigin(address, m_joinUrl); }

    /// The scheme speaks only from the meeting's own main frame; every other navigation goes ahead (what the engine
    /// cannot show it refuses by itself).
    bool allowNavigation(const QUrl& address, bool isMainFrame)
    {
        if (address.scheme() != meetingScheme)
            return true;
        // The page's address is still that of the document that is asking, as the navigation has
        // not been accepted yet.
        if (isMainFrame && isMeeting(m_page->url()))
            schemeRequested.publish(address);
        else
            qDebug().noquote() << "[MeetingWebView] ignored" << address.scheme() << "from"
                               << (isMainFrame ? m_page->url().toString() : "a frame");
        // Refusing the navigation keeps the meeting on screen; its address was the whole message.
        return false;
    }

    void decide(const QUrl& origin, QWebEnginePage::Feature feature)
    {
        // Microphone, camera and screen are what a meeting needs; other features, such as the
        // location, are denied even to the meeting's own page.
        static const QList media{QWebEnginePage::MediaAudioCapture, QWebEnginePage::MediaVideoCapture,
                                 QWebEnginePage::MediaAudioVideoCapture, QWebEnginePage::DesktopVideoCapture,
                                 QWebEnginePage::DesktopAudioVideoCapture};
        const bool granted = isMeeting(origin) && media.contains(feature);
        if (!granted)
            qDebug().noquote() << "[MeetingWebView] refused" << feature << "to" << origin.toString();
        // A refusal is sent too, since the page's request stays pending until it is answered.
        m_page->setFeaturePermission(origin, feature,
                                     granted ? QWebEnginePage::PermissionGrantedByUser
                                             : QWebEnginePage::PermissionDeniedByUser);
    }

    // Publishes a call together with the function that answers it. The answer may come much later,
    // so the conditions for sending it are tested again at that time.
    void answerCall(int id, const QString& handler, const QJsonArray& arguments)
    {
        if (!isMeeting(m_page->url())) {
            qDebug().noquote() << "[MeetingWebView] unanswered" << handler << "from" << m_page->url().toString();
            return;
        }
        // The number that the call belongs to: if call 3 arrives in document 1 and the page is
        // then reloaded, m_document is 2 and the late answer is dropped, instead of settling a
        // call 3 of the new document.
        const int document = m_document;
        // Shared by all copies of the answering function, so that one call gets at most one answer
        // whichever copy is used.
        auto answered = std::make_shared<bool>(false);
        called.publish(
            Call{handler, arguments, [self = QPointer(this), document, id, answered](const QJsonValue& value) {
                     // The order matters: self is tested before its members are read. The exchange
                     // marks the call as answered even if a later test then drops the answer.
                     if (!self || std::exchange(*answered, true) || self->m_document != document ||
                         !self->isMeeting(self->m_page->url()))
                         return;
                     // A QJsonDocument holds an array or an object, not a bare value, so true is
                     // sent as [true].
                     Q_EMIT self->m_bridge->answered(
                         id, QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)));
                 }});
    }

    QUrl m_joinUrl;
    int m_document = 0;
    // Made without a storage name, the profile is off the record: its cookies and cache stay in
    // memory and end with this view.
    QWebEngineProfile* m_profile = new QWebEngineProfile(this);
    MeetingPage* m_page = nullptr;
    QWebEngineView* m_view = new QWebEngineView(this);
    QWebChannel* m_channel = new QWebChannel(this);
    MeetingBridge* m_bridge = new MeetingBridge(this);
};

} // namespace

extern "C" MeetingWebView* ondrelCreateMeetingWebView()
{
    return startEngine() ? new EngineMeetingWebView : nullptr;
}

} // namespace ondrel
