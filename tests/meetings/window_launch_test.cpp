/*
 * Follows a meeting from the click that creates or joins it to the close that ends or leaves it,
 * with the dev server's request log as witness. Opening stores a launch id and writes the same id
 * into the window's argument; a started window whose id differs from the stored one closes unseen,
 * and leaving the room deletes the key. Further tests cover the fallback into the main window,
 * quitting and signing out with a meeting open, and windows started from a hand-made argument. The
 * last one checks the argument text by itself.
 */
#include "core/network/secure_storage_helper.h"
#include "features/meeting/window/meeting_window_app.h"
#include "meetings/room_journey.h"
#include "services/account/current_user_notifier.h"
#include "shared/kit/layout.h"
#include "shared/navigation/modal.h"
#include "shared/theme/theme.h"
#include "shared/utils/meeting_launch.h"
#include "shared/widgets/meetings/meeting_overlay.h"
#include "shared/widgets/meetings/meeting_pip_manager.h"
#include "shared/widgets/toast_util.h"

#include <QJsonDocument>

namespace ondrel::test {
namespace {

using devserver::demo::me;

std::optional<QString> storedLaunchId()
{
    // The value is read at once instead of being awaited, so it can also be taken in the middle of
    // an event, as the snapshot at quitting does. No value means that the key is absent.
    return SecureStorageHelper::readNow(MeetingLaunch::activeLaunchIdKey);
}

TEST_F(MeetingEntry, ACreatedMeetingRunsInADarkWindowOfItsOwnThatEndsItWhenClosed)
{
    openEntry();
    // Light is set so that the dark pixel checked further down can come only from the meeting
    // window's own theme.
    themeModeProvider().set(ThemeMode::Light);
    click("创建会议");
    ASSERT_TRUE(sees("您当前最大会议人数为 500 人。确认创建会议吗？"));
    click("确认创建");
    SubWindow* window = meetingWindow();
    ASSERT_TRUE(window);

    const QList<devserver::Request> created = server.requests("/meeting/livekit/create");
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created[0].body.value(), QJsonObject({{"maxParticipants", 500}}));
    // The first meeting in the book is taken as the one just created; the title, the argument and
    // the end request must all carry its number.
    const QString roomId = server.state<devserver::MeetingBook>().meetings.begin()->first;
    EXPECT_EQ(window->windowTitle(), "Ondrel会议 - 会议号: " + roomId);
    EXPECT_EQ(window->size(), QSize(1200, 800));
    EXPECT_EQ(window->minimumSize(), QSize(800, 600));

    // The launch id is the opening time's milliseconds, stored and first in the argument.
    const std::optional<QString> launchId = storedLaunchId();
    ASSERT_TRUE(launchId);
    // A minute of slack on either side allows for a slow run and still shows that the id is a
    // current clock reading.
    EXPECT_LE(std::abs(launchId->toLongLong() - QDateTime::currentMSecsSinceEpoch()), 60'000);
    // The raw text is compared because parsing it would lose the order of the keys.
    EXPECT_TRUE(window->arguments().startsWith(QString(R"({"launchId":"%1",)").arg(*launchId)));
    const Json argument = Json::parse(window->arguments());
    EXPECT_EQ(argument["roomId"].text(), roomId);
    EXPECT_TRUE(argument["isHost"].isTrue());
    // This has to hold before the log is searched: every string contains the empty one, so an
    // empty token would fail the next check for the wrong reason.
    EXPECT_FALSE(argument["token"].text().isEmpty());
    EXPECT_FALSE(loggedLines().join('\n').contains(argument["token"].text())) << "the token is never logged";

    // Dark, whatever the main window's theme: the room's stage has the dark page colour.
    EXPECT_FALSE(Theme::isDark());
    const QImage picture = window->grab().toImage();
    EXPECT_EQ(picture.pixelColor(10, picture.height() / 2), QColor::fromRgba(colors::page.dark));

    // The host's close ends the meeting.
    window->close();
    // Nothing is waited for after this, so the end request and the deletion of the key must both
    // be done by the time the window has gone.
    WAIT_FOR(SubWindow::all().isEmpty());
    const QList<devserver::Request> ended = server.requests("/meeting/livekit/end");
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(ended[0].body["roomId"].text(), roomId);
    EXPECT_FALSE(storedLaunchId());
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_EQ(location(), "/ondrel_meeting");
    EXPECT_FALSE(server.state<devserver::MeetingBook>().live(roomId));
}

TEST_F(MeetingEntry, AJoinedMeetingTakesTheTrimmedNumberAndLeavesWhenItsWindowCloses)
{
    const QString roomId = runningMeeting();
    openEntry();
    fill("请输入会议号", "  " + roomId + " ");
    click("立即加入");
    SubWindow* window = meetingWindow();
    ASSERT_TRUE(window);
    const QList<devserver::Request> joins = server.requests("/meeting/livekit/join");
    ASSERT_EQ(joins.size(), 1);
    EXPECT_EQ(joins[0].query.object(), QJsonObject({{"roomId", roomId}}));
    // Joining carries the number in the query and sends no body, whereas leaving, checked below,
    // carries it in the body.
    EXPECT_TRUE(joins[0].rawBody.isEmpty());
    EXPECT_EQ(window->windowTitle(), "Ondrel会议 - 会议号: " + roomId);
    const Json argument = Json::parse(window->arguments());
    EXPECT_FALSE(argument["isHost"].isTrue());
    // That isTrue() is false does not yet show that the key holds a boolean; this line does.
    EXPECT_TRUE(argument["isHost"].value().isBool());
    EXPECT_EQ(argument["displayName"].text(), server.accounts().at(me).nickName());
    EXPECT_EQ(argument["hostName"].text(), server.accounts().at(devserver::demo::chen).nickName());

    window->close();
    WAIT_FOR(SubWindow::all().isEmpty());
    const QList<devserver::Request> leaves = server.requests("/meeting/livekit/leave");
    ASSERT_EQ(leaves.size(), 1);
    EXPECT_EQ(leaves[0].body.value(), QJsonObject({{"roomId", roomId}}));
    // A member's close must not end the meeting for the others, so no end request may go out
    // beside the leave.
    EXPECT_EQ(server.requestCount("/meeting/livekit/end"), 0);
    EXPECT_FALSE(storedLaunchId());
    EXPECT_TRUE(server.state<devserver::MeetingBook>().live(roomId)) << "the meeting goes on";
}

TEST_F(MeetingEntry, WithoutAWindowTheRoomOpensInTheMainWindow)
{
    const QString roomId = runningMeeting();
    openEntry();
    // A window that closes as it opens is one that could not be opened.
    withoutAWindow();
    fill("请输入会议号", roomId);
    click("立即加入");
    // Opening a window is tried first, and the main window moves to the room only after that has
    // failed, so the route is waited for.
    WAIT_FOR(location() == "/livekit_meeting_room");
    EXPECT_TRUE(loggedLines().join('\n').contains("Failed to open desktop LiveKit multi-window: "));
    EXPECT_TRUE(storedLaunchId()) << "the stored launch id stays";
}

/// Closing the main window ends the application: what held the moment that window went.
class QuitOfTheMainWindow : public RoomJourney {
protected:
    // The values as they stood at the main window's Hide event. Each test that reads them expects
    // something other than these defaults in at least one field, one request or one meeting
    // window, so a Hide that went unnoticed would fail it.
    struct AtQuit {
        int told = 0;
        bool keyKept = false;
        qsizetype meetingWindows = 0;
    };

    /// Closes the main window with the meeting window open and waits until it has gone; `told` is the meeting endpoint.
    void closeMainWindow(const QString& told)
    {
        // A failed ASSERT returns from this helper only; the calling test runs on and then reads
        // the defaults of atQuit.
        ASSERT_TRUE(storedLaunchId());
        // The watch has to stand before close() is called, as the window may hide within that
        // call. Taking the values inside the event separates what was done before the window went
        // from what finished only afterwards.
        const HideWatch watch(mainWindow(), [this, told] {
            atQuit = {server.requestCount(told), storedLaunchId().has_value(), SubWindow::all().size()};
        });
        mainWindow()->close();
        WAIT_FOR(!mainWindow()->isVisible());
    }

    AtQuit atQuit;

private:
    class HideWatch : public QObject {
    public:
        HideWatch(QWidget* watched, std::function<void()> onHide) : m_onHide(std::move(onHide))
        {
            // Qt drops the filter by itself when this object is destroyed, so watching ends with
            // closeMainWindow().
            watched->installEventFilter(this);
        }

        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Hide)
                m_onHide();
            // False passes the event on to the window, so the watch does not alter how it closes.
            return false;
        }

    private:
        std::function<void()> m_onHide;
    };
};

TEST_F(QuitOfTheMainWindow, TheHostsMeetingIsEndedAndItsKeyDeletedFirst)
{
    ASSERT_TRUE(createMeeting());
    closeMainWindow("/meeting/livekit/end");
    EXPECT_EQ(atQuit.told, 1);
    EXPECT_FALSE(atQuit.keyKept);
    EXPECT_EQ(atQuit.meetingWindows, 0);
    // A host's quit is told as an end alone, not as a leave besides.
    EXPECT_EQ(server.requestCount("/meeting/livekit/leave"), 0);
    EXPECT_FALSE(server.state<devserver::MeetingBook>().live(roomId));
}

TEST_F(QuitOfTheMainWindow, AMembersMeetingIsLeftAndItsKeyDeletedFirst)
{
    ASSERT_TRUE(joinMeeting());
    closeMainWindow("/meeting/livekit/leave");
    EXPECT_EQ(atQuit.told, 1);
    EXPECT_FALSE(atQuit.keyKept);
    EXPECT_EQ(atQuit.meetingWindows, 0);
    EXPECT_EQ(server.requestCount("/meeting/livekit/end"), 0);
    EXPECT_TRUE(server.state<devserver::MeetingBook>().live(roomId)) << "the meeting goes on";
}

TEST_F(QuitOfTheMainWindow, AServerThatDoesNotAnswerHoldsTheQuitOnlyAMoment)
{
    setTimeScale(0.2);
    ASSERT_TRUE(joinMeeting());
    // The held request gets no answer during the quit, so the main window can go only if the
    // quitting stops waiting by itself.
    server.faults().stall("/meeting/livekit/leave");
    closeMainWindow("/meeting/livekit/leave");
    EXPECT_EQ(server.faults().stalledCount("/meeting/livekit/leave"), 1);
    EXPECT_EQ(atQuit.meetingWindows, 1) << "its leave is still unanswered";
}

TEST_F(QuitOfTheMainWindow, SigningOutLeavesTheMeetingWhileTheAccountStillSpeaks)
{
    ASSERT_TRUE(joinMeeting());
    // Counted beforehand so that just the one further request is put down to signing out.
    const qsizetype leftBefore = server.requestCount("/meeting/livekit/leave");
    await(CurrentUserNotifier::instance().logout());
    // There is no WAIT_FOR after logout() has completed: the leave request, the closing of the
    // window and the deletion of the key must all be part of it.
    EXPECT_EQ(server.requestCount("/meeting/livekit/leave"), leftBefore + 1);
    EXPECT_TRUE(SubWindow::all().isEmpty());
    EXPECT_FALSE(storedLaunchId());
}

/// A meeting window started by the facility with an argument text, as one that it brings back would be.
class StartedWindow : public MeetingEntry {
protected:
    static QString argument(const std::optional<QString>& launchId)
    {
        // Going through toText() gives the text the same shape as that of a real launch.
        MeetingLaunch launch;
        launch.launchId = launchId;
        launch.roomId = "8088";
        launch.token = "not-a-real-token";
        launch.serverUrl = "ws://127.0.0.1:9";
        QString text = launch.toText();
        // An unset id would still be written as an empty entry. Cutting that entry together with
        // its comma leaves a text without the key, which is a case of its own; the pattern depends
        // on the compact writing and on another key following.
        if (!launchId)
            text.replace(R"("launchId":"",)", "");
        return text;
    }
};

TEST_F(StartedWindow, OnlyTheLatestLaunchOrOneWithoutALaunchIdOpens)
{
    launchSignedIn();
    // The stale id below differs from this one in its last digit alone, so nothing but an exact
    // match may open.
    await(SecureStorageHelper::write(MeetingLaunch::activeLaunchIdKey, "1700000000002"));
    struct Case {
        const char* what;
        QString text;
        bool opens;
    };
    const QList<Case> cases{
        {"a stale launch id", argument("1700000000001"), false},
        {"no JSON", "{\"launchId\":", false},
        {"no object", "[1,2]", false},
        {"the stored launch id", argument("1700000000002"), true},
        {"no launch id", argument(std::nullopt), true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // Visibility is read right after create(), before a refused window's closing has been
        // waited for. The window may also be gone by then, hence the test of the QPointer.
        bool wasShown = false;
        const QPointer<SubWindow> window = SubWindow::create(each.text);
        if (window)
            wasShown = window->isVisible();
        EXPECT_EQ(wasShown, each.opens);
        if (!each.opens) {
            WAIT_FOR(!window);
            continue;
        }
        EXPECT_EQ(window->windowTitle(), "Ondrel会议 - 会议号: 8088");
        EXPECT_TRUE(window->isPreventClose());
        // Its dialogs and toasts show over its own pages.
        const MeetingWindowApp* app = MeetingWindowApp::of(window);
        ASSERT_TRUE(app);
        ASSERT_EQ(app->navigator()->layers().size(), 1);
        EXPECT_EQ(windowNavigator(app->navigator()->layers()[0]), app->navigator());
        ToastUtil::showIn(app->navigator(), "会议窗口的提示");
        // Looking among direct children only shows that the toast lies on the meeting window
        // itself, not somewhere deeper in it.
        EXPECT_EQ(window->findChildren<QWidget*>("toast", Qt::FindDirectChildrenOnly).size(), 1);
        // The window was holding its close back, as isPreventClose() showed. Lifting that lets
        // close() take it down directly.
        window->setPreventClose(false);
        window->close();
        WAIT_FOR(!window);
    }
    EXPECT_TRUE(loggedLines().join('\n').contains("[MeetingWindow] 检测到该会议窗口已退出或失效 (launchId: "
                                                  "1700000000001, active: 1700000000002)，取消复活并静默关闭"));

    // With the key removed, the very id that opened a window above is refused: a missing key
    // counts as a mismatch, not as nothing to compare with. Only an argument that has no launch id
    // itself gets past the comparison.
    await(SecureStorageHelper::remove(MeetingLaunch::activeLaunchIdKey));
    const QPointer<SubWindow> afterExit = SubWindow::create(argument("1700000000002"));
    EXPECT_FALSE(afterExit && afterExit->isVisible()) << "its room page has deleted the key";
    EXPECT_TRUE(loggedLines().join('\n').contains("(launchId: 1700000000002, active: null)"));
}

TEST_F(StartedWindow, WithoutATokenTheWindowHoldsTheWebMeetingWhichItsCloseEnds)
{
    launchSignedIn();
    // An empty token with a server address is a web meeting, at the address that only a process of its own is given.
    const QJsonObject argument{{"roomId", "8089"},
                               {"token", ""},
                               {"serverUrl", "ws://127.0.0.1:9"},
                               {"url", server.apiUrl() + "/webmeeting/room.html?room=8089"}};
    const QPointer<SubWindow> window =
        SubWindow::create(QString::fromUtf8(QJsonDocument(argument).toJson(QJsonDocument::Compact)));
    ASSERT_TRUE(window && window->isVisible());
    const QList<MeetingOverlayWidget*> overlays = descendantsOf<MeetingOverlayWidget>(window.data());
    ASSERT_EQ(overlays.size(), 1);
    // A standalone overlay belongs to its window and makes no entry in the manager, which serves
    // the main window.
    EXPECT_TRUE(overlays[0]->isStandalone());
    EXPECT_FALSE(MeetingPipManager::instance().hasEntry()) << "the main window's web meeting is another";

    window->close();
    WAIT_FOR(!window);
    // The leave endpoint is for rooms that were joined with a token, so closing a web meeting must
    // not call it.
    EXPECT_EQ(server.requestCount("/meeting/livekit/leave"), 0);
}

TEST(MeetingLaunchArgument, IsWrittenInItsOrderAndReadWithItsDefaults)
{
    MeetingLaunch launch;
    launch.launchId = "1700000000000";
    launch.roomId = "123";
    launch.token = "t";
    launch.serverUrl = "ws://media";
    launch.isHost = true;
    launch.displayName = "张三";
    launch.hostName = "张三";
    // The text is compared as a whole because its order counts. An unset hostAvatarUrl is written
    // as null, not left out.
    EXPECT_EQ(launch.toText(), R"({"launchId":"1700000000000","roomId":"123","token":"t","serverUrl":"ws://media",)"
                               R"("isHost":true,"displayName":"张三","hostName":"张三","hostAvatarUrl":null})");
    const QJsonObject extra = launch.fallbackExtra();
    EXPECT_FALSE(extra.contains("launchId"));
    EXPECT_TRUE(extra["isHost"].isBool());

    const MeetingLaunch read = MeetingLaunch::fromJson(Json::parse(R"({"roomId":5,"token":"","serverUrl":"ws://m"})"));
    EXPECT_EQ(read.roomId, "5");
    EXPECT_FALSE(read.isHost);
    EXPECT_EQ(read.displayName, "参会者");
    EXPECT_EQ(read.hostName, "主持人");
    EXPECT_FALSE(read.hostAvatarUrl);
    EXPECT_FALSE(read.launchId);
    EXPECT_FALSE(read.hasRoom()) << "an empty token is a web meeting";
}

} // namespace
} // namespace ondrel::test
