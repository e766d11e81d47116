/*
 * Plays whole meetings through the pages and windows a user sees, against the development server
 * and its media server. A test opens or joins a meeting, clicks by the visible texts, and then
 * compares what the windows show with the requests the server received and the launch id left in
 * storage. With several meeting windows open, a `DrivenWindow` scope comes before the clicks and
 * reads meant for one of them. Results that cross between windows or come from the server are
 * polled with `WAIT_FOR`, and windows that close themselves are held by `QPointer`, which turns
 * null when they are deleted.
 */
#include "features/meeting/widgets/meeting_top_bar.h"
#include "features/meeting/widgets/meeting_video_view.h"
#include "meetings/room_journey.h"
#include "shared/navigation/router.h"

namespace ondrel::test {
namespace {

using devserver::demo::chen;
using devserver::demo::me;
constexpr char endPath[] = "/meeting/livekit/end";
constexpr char leavePath[] = "/meeting/livekit/leave";

TEST_F(RoomJourney, TheHostsEndClosesEveryWindowAndTheOthersReadWhyInTheMainWindow)
{
    // What earlier meetings of this process left in the library stays.
    const qsizetype sources = soundSources();
    SubWindow* hostWindow = createMeeting();
    ASSERT_TRUE(hostWindow);
    // The launch id is stored while the meeting runs; the end of this test checks that closing
    // removes it.
    EXPECT_TRUE(storedLaunchId());
    WAIT_FOR(publishes(me, "microphone")) << "the host speaks from the start";
    const QPointer<SubWindow> member = joinedAs(chen);
    ASSERT_TRUE(member);
    EXPECT_FALSE(publishes(chen, "microphone"));

    {
        const DrivenWindow driving(hostWindow);
        // The clock runs under the title, in the bars that hide while the pointer rests (as it may have while a
        // loaded machine let the member in).
        showBars(hostWindow);
        // The pattern holds during the first minute only: 59 seconds show as "00:59", 61 as
        // "01:01".
        ASSERT_TRUE(sees(roomId + " | 00:*"));
        click("离开");
        ASSERT_TRUE(sees("主持人选项"));
        EXPECT_TRUE(isShown("结束所有人会议"));
        EXPECT_FALSE(isShown("仅自己离开"));
        click("结束会议");
    }
    // Only the host clicked, yet the member's window has to go as well.
    WAIT_FOR(SubWindow::all().isEmpty());
    // The host's microphone ends with the meeting, in the library too.
    WAIT_FOR(soundSources() == sources);
    const QList<devserver::Request> ended = server.requests(endPath);
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(ended[0].body["roomId"].text(), roomId);
    EXPECT_EQ(server.requestCount(leavePath), 0) << "a member told that the meeting ended has nothing to leave";
    EXPECT_EQ(toastText(), "会议已结束");
    EXPECT_FALSE(storedLaunchId());
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_EQ(location(), "/ondrel_meeting");
}

TEST_F(RoomJourney, AMemberLeavesOnlyHimselfAfterAskingAndJoinsWithoutAMicrophone)
{
    SubWindow* window = joinMeeting();
    ASSERT_TRUE(window);
    EXPECT_FALSE(serviceOf(window).media().isMicEnabled());
    EXPECT_FALSE(publishes(me, "microphone"));
    {
        const DrivenWindow driving(window);
        showBars(window);
        click("离开");
        ASSERT_TRUE(sees("会议选项"));
        EXPECT_TRUE(isShown("仅自己离开"));
        EXPECT_FALSE(isShown("结束会议"));
        click("取消");
        ASSERT_TRUE(seesNo("会议选项"));
        EXPECT_TRUE(serviceOf(window).isConnected());
        // The bars may have hidden while the dialog was open, so they are brought back before the
        // button is needed again.
        showBars(window);
        click("离开");
        click("离开会议");
    }
    WAIT_FOR(SubWindow::all().isEmpty());
    const QList<devserver::Request> leaves = server.requests(leavePath);
    ASSERT_EQ(leaves.size(), 1);
    EXPECT_EQ(leaves[0].body["roomId"].text(), roomId);
    EXPECT_EQ(server.requestCount(endPath), 0);
    EXPECT_FALSE(storedLaunchId());
    // Leaving takes out one participant; the meeting itself stays live for the others.
    EXPECT_TRUE(server.state<devserver::MeetingBook>().live(roomId));
}

TEST_F(RoomJourney, AJoinThatFailsIsToldInTheMainWindow)
{
    launchSignedIn();
    MeetingLaunch launch;
    launch.roomId = "8088";
    launch.token = "not-a-real-token";
    launch.serverUrl = server.state<devserver::MediaServer>().url();
    // The empty launch id is cut from the text, as `openAs` does, so this window starts without
    // one.
    const QPointer<SubWindow> window = SubWindow::create(launch.toText().replace(R"("launchId":"",)", ""));
    ASSERT_TRUE(window);
    // The failed window deletes itself, which is what turns the `QPointer` null; the reason then
    // has to appear in the main window.
    WAIT_FOR(!window);
    // Only the start of the message is fixed. The rest varies with the failure, but it must not
    // repeat the token.
    WAIT_FOR(toastText().startsWith("连接会议失败: "));
    EXPECT_FALSE(toastText().contains("not-a-real-token"));
    // The join never succeeded, so there is nothing to leave.
    EXPECT_EQ(server.requestCount(leavePath), 0);
}

TEST_F(RoomJourney, InTheMainWindowLeavingGoesBackAndTheWindowStays)
{
    const QString number = runningMeeting();
    openEntry();
    // A window that closes as it opens is one that could not be opened.
    withoutAWindow();
    fill("请输入会议号", number);
    ASSERT_TRUE(opensTheRoomHere("立即加入"));
    // The service belongs to the main window, not to one meeting, so the same reference serves
    // both joins below.
    LiveKitService& service = liveKitServiceProvider(*mainWindow());
    WAIT_FOR(service.isConnected());
    showBars(mainWindow());
    click("离开");
    click("离开会议");
    WAIT_FOR(location() == "/ondrel_meeting");
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_FALSE(service.isConnected());
    EXPECT_EQ(server.requestCount(leavePath), 1);
    EXPECT_FALSE(storedLaunchId());

    // Back leaves too, without asking.
    ASSERT_TRUE(opensTheRoomHere("立即加入"));
    WAIT_FOR(service.isConnected());
    ASSERT_TRUE(goesBackToTheEntry());
    // The first departure through the dialog made one request, and going back makes the second.
    EXPECT_EQ(server.requestCount(leavePath), 2);
}

TEST_F(RoomJourney, InTheMainWindowEachMeetingStartsFromNothingAndClosingTheWindowLeavesFirst)
{
    openEntry();
    withoutAWindow();
    LiveKitService& service = liveKitServiceProvider(*mainWindow());
    devserver::MediaServer& media = server.state<devserver::MediaServer>();
    click("创建会议");
    ASSERT_TRUE(opensTheRoomHere("确认创建"));
    WAIT_FOR(service.isConnected());
    showBars(mainWindow());
    ASSERT_TRUE(sees("共享屏幕"));
    click("离开");
    click("结束会议");
    // The host ended this meeting, which sends no leave request; the counts further down rely on
    // that.
    WAIT_FOR(location() == "/ondrel_meeting");

    // Then a member of another's meeting: none of the host's controls, no microphone.
    roomId = runningMeeting();
    fill("请输入会议号", roomId);
    ASSERT_TRUE(opensTheRoomHere("立即加入"));
    WAIT_FOR(service.isConnected());
    showBars(mainWindow());
    ASSERT_TRUE(sees("申请连麦"));
    EXPECT_FALSE(isShown("共享屏幕"));
    EXPECT_FALSE(publishes(me, "microphone"));
    ASSERT_TRUE(goesBackToTheEntry());

    // Back while joining leaves nobody in the room once the join comes through.
    {
        // Holding the join makes sure that going back falls while the service is still connecting,
        // however fast the media server answers.
        const HeldJoin held(service);
        ASSERT_TRUE(opensTheRoomHere("立即加入"));
        WAIT_FOR(service.isConnecting());
        ASSERT_TRUE(goesBackToTheEntry());
        // Going back from the joined room was the first leave, and going back during this join is
        // the second.
        EXPECT_EQ(server.requestCount(leavePath), 2);
        held.open();
        // The held join must be seen to come through first. The room is empty before it too, so
        // the check for an empty room would otherwise pass without proving anything.
        WAIT_FOR(held.joined() == 1);
        WAIT_FOR(media.participants(roomId).isEmpty());
    }

    // The next join is a join of its own; closing the window leaves first.
    ASSERT_TRUE(opensTheRoomHere("立即加入"));
    // Waiting for the participant on the server as well gives the empty room at the end its
    // meaning: someone was there to be removed.
    WAIT_FOR(service.isConnected() && media.participants(roomId).size() == 1);
    mainWindow()->close();
    WAIT_FOR(server.requestCount(leavePath) == 3);
    WAIT_FOR(!mainWindow()->isVisible());
    WAIT_FOR(media.participants(roomId).isEmpty());
}

TEST_F(RoomJourney, TheBarsHideThemselvesComeBackOnATapOrAMoveAndStayWhileADrawerIsOpen)
{
    // Shortened timers let the bars hide soon after the meeting opens, instead of after their full
    // five seconds.
    setTimeScale(0.1);
    SubWindow* window = createMeeting();
    ASSERT_TRUE(window);
    MeetingRoomPage* page = pageOf(window);
    const DrivenWindow driving(window);
    WAIT_FOR(!page->areControlsShown());
    ASSERT_TRUE(seesNo("离开"));

    // The clock ticks ten times a second from now on, and the bars wait their full five seconds.
    setTimeScale(1);
    // The pointer moving brings them, and each move gives them their five seconds again.
    const QPoint stage = stageSpot(window);
    hover(stage);
    WAIT_FOR(page->areControlsShown());
    ASSERT_TRUE(sees("离开"));
    // The button's place is noted while it is visible, because it is clicked later when the bars
    // are hidden and its text cannot be found.
    const QPoint participants = find("参与者").area.center();
    for (const int step : {1, 2}) {
        const qint64 moved = page->elapsedSeconds();
        // More than 30 ticks at ten a second take about three real seconds. Two rounds make about
        // six, longer than the five the bars wait, so they are still shown only if the move
        // between the rounds restarted the wait.
        WAIT_FOR(page->elapsedSeconds() > moved + 30);
        EXPECT_TRUE(page->areControlsShown()) << step;
        // One pixel further each time makes it a real move. The last one leaves the pointer at
        // `stage + QPoint(2, 0)`, the spot clicked next, so those clicks bring no move of their
        // own.
        hover(stage + QPoint(step, 0));
    }
    WAIT_FOR(!page->areControlsShown());

    // A click with the pointer at rest only brings them; the next one sends them away.
    clickAt(stage + QPoint(2, 0));
    EXPECT_TRUE(page->areControlsShown());
    ASSERT_TRUE(sees("离开"));
    clickAt(stage + QPoint(2, 0));
    EXPECT_FALSE(page->areControlsShown());
    ASSERT_TRUE(seesNo("离开"));
    // Reaching for a hidden button brings it, in its place for the click.
    clickAt(participants);
    ASSERT_TRUE(sees("搜索*"));
    const qint64 opened = page->elapsedSeconds();
    hover(stage);
    // More than 60 ticks are about six real seconds, past the five after which the bars would hide
    // without the drawer.
    WAIT_FOR(page->elapsedSeconds() > opened + 60);
    EXPECT_TRUE(page->areControlsShown()) << "the bars wait while a drawer is open";
    press(Qt::Key_Escape);
    WAIT_FOR(!page->areControlsShown());

    // Compact: only the stage and the number; taps bring nothing back.
    window->setMinimumSize(0, 0);
    // A widget cannot be resized below its minimum size, hence the minimum of 0 set first.
    window->resize(300, 500);
    WAIT_FOR(page->isCompact());
    // The middle of the 300 x 500 window.
    clickAt(QPoint(150, 250));
    EXPECT_FALSE(page->areControlsShown());
    ASSERT_TRUE(sees(roomId));
    EXPECT_FALSE(isShown("离开"));
    window->resize(800, 600);
    WAIT_FOR(!page->isCompact());
}

TEST_F(RoomJourney, AManagerMakesAnAdministratorAndRemovesHimWhoseWindowTellsWhy)
{
    SubWindow* hostWindow = createMeeting();
    ASSERT_TRUE(hostWindow);
    const QPointer<SubWindow> member = joinedAs(chen);
    ASSERT_TRUE(member);
    // The host's client has to know of the member before he can be picked from the participants.
    WAIT_FOR(serviceOf(hostWindow).room()->remoteParticipants().size() == 1);
    {
        const DrivenWindow driving(member);
        showBars(member);
        ASSERT_TRUE(sees("申请连麦"));
        EXPECT_FALSE(isShown("共享屏幕")) << "a member has no manager controls";
    }
    {
        const DrivenWindow driving(hostWindow);
        showBars(hostWindow);
        click("参与者");
        click("更多操作");
        click("设为管理员");
        click("确定");
    }
    WAIT_FOR(server.requestCount("/meeting/livekit/setAdmin") == 1);
    // The request reaching the server is not enough: the new role has to arrive at the member's
    // own client, which then shows him the manager controls.
    WAIT_FOR(serviceOf(member).isLocalHostOrAdmin());
    {
        const DrivenWindow driving(member);
        showBars(member);
        ASSERT_TRUE(sees("共享屏幕"));
        // An administrator leaves only himself.
        click("离开");
        ASSERT_TRUE(sees("仅自己离开"));
        click("取消");
    }
    {
        const DrivenWindow driving(hostWindow);
        // The participants drawer is still open from the first round, so its menu is used
        // directly.
        click("更多操作");
        click("移出会议");
        click("确定移出");
    }
    WAIT_FOR(!member);
    WAIT_FOR(toastText() == "您已被移出会议");
    EXPECT_EQ(server.requestCount(leavePath), 0) << "the removed one leaves no further";
    EXPECT_TRUE(serviceOf(hostWindow).isConnected());
}

TEST_F(RoomJourney, TheSameAccountJoiningElsewhereClosesTheFirstWindow)
{
    SubWindow* first = createMeeting();
    ASSERT_TRUE(first);
    // `createMeeting` gives a plain pointer, which would dangle once the window closes; this one
    // can be tested for null.
    const QPointer<SubWindow> firstWindow = first;
    // `openAs` does not wait for the join. Both windows use the same identity, and a LiveKit room
    // keeps one connection per identity, so the newer one pushes out the older.
    const QPointer<SubWindow> second = openAs(me);
    ASSERT_TRUE(second);
    WAIT_FOR(!firstWindow);
    WAIT_FOR(toastText() == "您的账号已在其他设备加入会议");
    WAIT_FOR(second && serviceOf(second).isConnected());
    EXPECT_EQ(server.requestCount(endPath), 0) << "the meeting goes on";
}

TEST_F(RoomJourney, TheHostsCameraAndAnApprovedMembersVoiceCrossBetweenWindows)
{
    SubWindow* hostWindow = createMeeting();
    ASSERT_TRUE(hostWindow);
    const QPointer<SubWindow> member = joinedAs(chen);
    ASSERT_TRUE(member);
    {
        const DrivenWindow driving(hostWindow);
        showBars(hostWindow);
        click("打开摄像头");
    }
    // The views are looked up again at each poll, since the member's window may create them only
    // after the camera is published. A view counts once it is visible and has received a frame.
    const auto showsVideo = [&] {
        const auto views = descendantsOf<MeetingVideoView>(member.get());
        return !views.isEmpty() && views[0]->isVisible() && views[0]->hasFrame();
    };
    WAIT_FOR(showsVideo());

    {
        const DrivenWindow driving(member);
        showBars(member);
        click("申请连麦");
    }
    {
        const DrivenWindow driving(hostWindow);
        showBars(hostWindow);
        // The button carries the number of waiting requests, so finding "(1)" also shows that the
        // member's request has reached the host.
        click("连麦管理(1)");
        click("同意");
        ASSERT_TRUE(sees("暂无连麦申请"));
    }
    WAIT_FOR(serviceOf(member).media().isMicEnabled() && publishes(chen, "microphone"));
    // A level above 0.01 on the host's side shows that sound arrives there, not merely that a
    // microphone is published.
    WAIT_FOR(serviceOf(hostWindow).media().audioLevelOf(devserver::MeetingBook::identityOf(chen)) > 0.01);
}

TEST(MeetingRoomRules, TheDurationAndTheRoutesDefaults)
{
    // Hours appear from 3600 seconds on, and 360000 / 3600 = 100 shows that they may grow to three
    // digits.
    for (const auto& [seconds, shown] : {std::pair<qint64, QString>{0, "00:00"},
                                         {61, "01:01"},
                                         {3599, "59:59"},
                                         {3600, "01:00:00"},
                                         {360'000, "100:00:00"}})
        EXPECT_EQ(formatMeetingDuration(seconds), shown) << seconds;

    const MeetingRoomArgs bare = MeetingRoomArgs::fromExtra(Json(QJsonObject{}));
    EXPECT_TRUE(bare.roomId.isEmpty() && bare.token.isEmpty() && bare.displayName.isEmpty());
    EXPECT_FALSE(bare.isHost);
    EXPECT_TRUE(bare.hostName.isEmpty());
    EXPECT_FALSE(bare.hostAvatarUrl);
    const MeetingRoomArgs named = MeetingRoomArgs::fromExtra(
        Json(QJsonObject{{"displayName", "张三"}, {"isHost", true}, {"hostAvatarUrl", QJsonValue::Null}}));
    EXPECT_EQ(named.hostName, "张三") << "the host's name falls back to the display name";
    EXPECT_TRUE(named.isHost);
    // An explicit null for the avatar reads like a missing key: there is no URL, not an empty one.
    EXPECT_FALSE(named.hostAvatarUrl);
}

} // namespace
} // namespace ondrel::test
