#include "core/common/path.h"
#include "core/platform/system_audio.h"
#include "devserver/web_meetings.h"
#include "shared/navigation/navigator.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/meetings/meeting_overlay.h"
#include "shared/widgets/meetings/meeting_pip_manager.h"
#include "support/app_test.h"
#include "support/ui.h"
#include "support/web_engine.h"

#include <QAbstractButton>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>

#include <sys/prctl.h>

#include <csignal>

namespace ondrel::test {
namespace {

/// The devserver's web meeting in the real browser engine, which runs once in a process.
class WebMeeting : public AppTest {
protected:
    void SetUp() override
    {
        if (!useBrowserEngine("--use-fake-device-for-media-stream"))
            GTEST_SKIP() << "the browser engine does not run under the sanitizers";
        qputenv("ONDREL_SYSTEM_AUDIO", "audiotestsrc is-live=true wave=square volume=0.3");
        qputenv("ONDREL_ICE_ADDRESSES", "127.0.0.1");
        launchSignedIn();
    }

    QString roomUrl(const QString& peer, const QString& base = {}) const
    {
        return (base.isEmpty() ? server.apiUrl() : base) +
               Path("/webmeeting/room.html").with("peer", peer).with("room", "7").toString();
    }

    devserver::WebMeetings& meetings() const { return server.state<devserver::WebMeetings>(); }
    Json page(const QString& peer = "meeting") const { return meetings().latest(peer); }
    Json exchange(int index) const { return page()["exchanges"].items().value(index); }
    Json call(int index, const QString& peer = "meeting") const { return page(peer)["calls"].items().value(index); }
    void order(QJsonObject what, const QString& peer = "meeting") const { meetings().order(peer, std::move(what)); }

    /// The meeting page is up, with its calls into the client.
    void opened(const QString& peer = "meeting")
    {
        ASSERT_TRUE(eventually([&] { return page(peer)["ready"].isTrue(); }, 30s)) << page(peer).encode().toStdString();
        ASSERT_TRUE(page(peer)["bridge"].isTrue());
    }

    /// The page's audio channel heard the format first, then the samples as they were captured.
    void expectSound(int index)
    {
        ASSERT_TRUE(eventually([&] { return exchange(index)["audioMessages"].integer() >= 5; }))
            << page().encode().toStdString();
        expectBridgeSound(exchange(index));
    }

    static QString topRoute()
    {
        const auto& layers = routerProvider().navigator()->layers();
        return layers.isEmpty() ? QString() : layers.last()->route;
    }

    MeetingPipManager& manager = MeetingPipManager::instance();
};

TEST_F(WebMeeting, PlaysThroughTheHandlersAndTheSchemeAndEndsWithTheMeeting)
{
    routerProvider().push("/ondrel_meeting_room", QJsonObject{{"joinUrl", roomUrl("meeting")}, {"roomId", "7"}});
    WAIT_FOR(manager.hasEntry());
    EXPECT_TRUE(callInProgressProvider().get());
    opened();
    EXPECT_TRUE(page()["userAgent"].text().endsWith(" OndrelChat/1.0")) << page()["userAgent"].text().toStdString();
    EXPECT_EQ(manager.overlay()->webController()->userAgent().count("OndrelChat/1.0"), 1);

    // The page's own exchange brings the sound; a second one closes the first.
    order({{"do", "exchange"}});
    expectSound(0);
    EXPECT_TRUE(SystemAudio::isRunning());
    order({{"do", "exchange"}});
    WAIT_FOR(exchange(0)["closed"].isTrue()) << page().encode().toStdString();
    expectSound(1);
    order({{"do", "call"}, {"handler", "stopLocalScreenShare"}});
    WAIT_FOR(call(2)["answered"].isTrue());
    EXPECT_TRUE(call(2)["answer"].isTrue());
    WAIT_FOR(!SystemAudio::isRunning());
    order({{"do", "call"}, {"handler", "localSdpExchange"}});
    WAIT_FOR(call(3)["answered"].isTrue());
    EXPECT_TRUE(call(3)["answer"].value().isNull()) << "nothing to answer, and nothing started";
    EXPECT_FALSE(SystemAudio::isRunning());

    order({{"do", "scheme"}, {"action", "MINIMIZE_MEETING"}});
    WAIT_FOR(manager.isMinimized());
    WAIT_FOR(topRoute() != "/ondrel_meeting_room") << "the placeholder goes with the full view";
    EXPECT_EQ(manager.overlay()->size(), MeetingPipManager::cardSize);
    EXPECT_FALSE(manager.overlay()->hasError()) << "the scheme's own navigation is no failure";
    WAIT_FOR(page()["floatingStyle"].isTrue()) << "the page is shrunk into the card";
    clickAt(manager.overlay()->geometry().center());
    EXPECT_FALSE(manager.isMinimized());
    WAIT_FOR(topRoute() == "/ondrel_meeting_room");
    WAIT_FOR(!page()["floatingStyle"].isTrue());

    order({{"do", "call"}, {"handler", "meetingAction"}, {"args", QJsonArray{QJsonObject{{"type", "MEETING_ENDED"}}}}});
    WAIT_FOR(!manager.hasEntry());
    EXPECT_FALSE(callInProgressProvider().get());
    WAIT_FOR(topRoute() != "/ondrel_meeting_room");
}

TEST_F(WebMeeting, APageOfAnotherOriginGetsNoMediaAndNoAnswer)
{
    manager.showMeeting(roomUrl("meeting"), "7");
    opened();
    order({{"do", "media"}});
    WAIT_FOR(page()["media"].text() == "granted") << page()["media"].text().toStdString();

    // The same server by another name is another origin.
    QString other = server.apiUrl();
    other.replace("127.0.0.1", "localhost");
    ASSERT_NE(other, server.apiUrl());

    // A frame within the meeting's page does not speak for the meeting.
    order({{"do", "frame"}, {"url", roomUrl("frame", other)}});
    ASSERT_TRUE(eventually([&] { return page("frame")["ready"].isTrue(); }, 30s));
    order({{"do", "scheme"}, {"action", "MEETING_ENDED"}}, "frame");
    WAIT_FOR(loggedLines().filter("ignored ondrelmeeting from a frame").size() == 1);
    EXPECT_TRUE(manager.hasEntry());
    // Nor do a frame's scripts reach the client's calls, not even straight over the web channel: neither that one
    // nor one of another port, another origin of the same site, which the engine runs in the meeting's own process.
    devserver::Server sameSite;
    auto& framed = sameSite.state<devserver::WebMeetings>();
    order({{"do", "frame"}, {"url", roomUrl("framed", sameSite.apiUrl())}});
    ASSERT_TRUE(eventually([&] { return framed.latest("framed")["ready"].isTrue(); }, 30s));
    const QJsonObject ending{
        {"do", "channel"}, {"handler", "meetingAction"}, {"args", QJsonArray{QJsonObject{{"type", "MEETING_ENDED"}}}}};
    order(ending, "frame");
    framed.order("framed", ending);
    const auto done = [](const Json& frame) {
        return QStringList({"none", "invoked"}).contains(frame["channel"].text());
    };
    WAIT_FOR(done(page("frame")) && done(framed.latest("framed")));
    // By the time the client answers the meeting's own page, it has dealt with whatever came before.
    order({{"do", "call"}, {"handler", "stopLocalScreenShare"}});
    WAIT_FOR(call(0)["answered"].isTrue());
    EXPECT_TRUE(manager.hasEntry());
    EXPECT_EQ(page("frame")["channel"].text(), "none");
    EXPECT_EQ(framed.latest("framed")["channel"].text(), "none");

    order({{"do", "go"}, {"url", roomUrl("other", other)}});
    opened("other");
    order({{"do", "scheme"}, {"action", "MEETING_ENDED"}}, "other");
    order({{"do", "call"}, {"handler", "meetingAction"}, {"args", QJsonArray{QJsonObject{{"type", "LEFT"}}}}}, "other");
    order({{"do", "call"}, {"handler", "stopLocalScreenShare"}}, "other");
    order({{"do", "media"}}, "other");
    WAIT_FOR(!page("other")["media"].text().isEmpty());
    EXPECT_EQ(page("other")["media"].text(), "NotAllowedError");
    WAIT_FOR(loggedLines().filter("unanswered stopLocalScreenShare").size() == 1);
    EXPECT_FALSE(call(0, "other")["answered"].isTrue());
    EXPECT_TRUE(manager.hasEntry()) << "neither its scheme nor its call ends the meeting";
    manager.close();
}

/// A display of its own for the engine's screen capture, which the offscreen platform has none for. It lives as
/// long as the process: the engine lets go of its capture connection only at its own shutdown, and a display that
/// went before it ends the process from inside the X library.
class VirtualDisplay {
public:
    static const VirtualDisplay& forThisProcess()
    {
        static const auto* display = new VirtualDisplay;
        return *display;
    }
    bool isUp() const { return !m_socket.isEmpty() && QFile::exists(m_socket); }

private:
    VirtualDisplay()
    {
        // Ends with the test process, which never deletes it.
        m_server.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // The server picks a free number and writes it on its output: parallel runs never share one.
        m_server.start("Xvfb", {"-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0", "640x480x24"});
        if (!m_server.waitForStarted() || !eventually([&] {
                m_server.waitForReadyRead(50);
                m_number += m_server.readAllStandardOutput();
                return m_number.endsWith('\n');
            }))
            return;
        const QString name = ":" + QString::fromLatin1(m_number.trimmed());
        m_socket = "/tmp/.X11-unix/X" + name.mid(1);
        if (eventually([&] { return QFile::exists(m_socket); }))
            qputenv("DISPLAY", name.toUtf8());
    }

    QProcess m_server;
    QByteArray m_number;
    QString m_socket;
};

TEST_F(WebMeeting, AScreenShareCarriesTheSystemAudio)
{
    if (!VirtualDisplay::forThisProcess().isUp())
        GTEST_SKIP() << "needs Xvfb";
    // On a busy machine the engine's own screen capturer may stop one of its timers from its capture thread.
    allowWarning("Timers cannot be stopped from another thread");
    manager.showMeeting(roomUrl("meeting"), "7");
    opened();
    order({{"do", "share"}});
    WAIT_FOR(page()["share"].value().isObject() || !page()["error"].text().isEmpty());
    ASSERT_TRUE(page()["error"].text().isEmpty()) << page()["error"].text().toStdString();
    EXPECT_EQ(page()["share"]["videoTracks"].integer(), 1);
    EXPECT_EQ(page()["share"]["audioTracks"].integer(), 1);
    WAIT_FOR(page()["share"]["peak"].number() > 0.2) << page().encode().toStdString();
    EXPECT_TRUE(SystemAudio::isRunning());
    order({{"do", "stopShare"}});
    WAIT_FOR(!SystemAudio::isRunning());
    manager.close();
}

TEST_F(WebMeeting, StandaloneThePageMinimisesAndClosesItsWindow)
{
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->resize(420, 640);
    window->show();
    const QPointer<QWidget> alive = window;
    new MeetingOverlayWidget(window, roomUrl("meeting"), true);
    opened();
    EXPECT_FALSE(manager.hasEntry()) << "a meeting window of its own is no overlay of the main window";
    order({{"do", "scheme"}, {"action", "MINIMIZE_MEETING"}});
    WAIT_FOR(window->isMinimized());
    EXPECT_TRUE(alive);
    order({{"do", "call"}, {"handler", "meetingAction"}, {"args", QJsonArray{QJsonObject{{"type", "KICKED"}}}}});
    WAIT_FOR(!alive);
}

/// A server that takes connections and closes them at once: the engine's load fails.
class RefusingServer : public QTcpServer {
public:
    RefusingServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                ++accepted;
                socket->close();
                socket->deleteLater();
            }
        });
    }
    QString url() const { return QString("http://127.0.0.1:%1/webmeeting/room.html").arg(serverPort()); }
    int accepted = 0;
};

QAbstractButton* buttonIn(QWidget* root, const QString& name)
{
    for (auto* button : root->findChildren<QAbstractButton*>())
        if (button->accessibleName() == name && button->isVisible())
            return button;
    return nullptr;
}

TEST_F(WebMeeting, TheErrorCoverRetriesAndQuits)
{
    RefusingServer refusing;
    manager.showMeeting(refusing.url(), "7");
    ASSERT_TRUE(sees("无法建立连接"));
    const int loads = refusing.accepted;
    click("重试");
    WAIT_FOR(refusing.accepted > loads);
    ASSERT_TRUE(sees("无法建立连接"));
    click("退出");
    WAIT_FOR(!manager.hasEntry());
    EXPECT_FALSE(callInProgressProvider().get());
}

TEST_F(WebMeeting, StandaloneTheErrorCoversQuitClosesItsWindow)
{
    RefusingServer refusing;
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->resize(420, 640);
    window->show();
    const QPointer<QWidget> alive = window;
    auto* overlay = new MeetingOverlayWidget(window, refusing.url(), true);
    WAIT_FOR(overlay->hasError());
    EXPECT_EQ(overlay->size(), window->size());
    QAbstractButton* quit = buttonIn(window, "退出");
    ASSERT_TRUE(quit);
    quit->click();
    WAIT_FOR(!alive);
}

} // namespace
} // namespace ondrel::test
