/*
 * Drives the meeting control bar by its visible labels and checks the outcome both on the bar and
 * in the meeting service and room behind it. A test joins attendees, puts a bar into an attendee's
 * window and creates a DrivenWindow, which turns clicks and label lookups to that window while it
 * lives. A label and the published track do not change at the same moment, so the tests wait for
 * each of them separately.
 */
#include "features/meeting/widgets/meeting_control_bar.h"
#include "support/app_test.h"
#include "support/meeting_room.h"

#include <QScopeGuard>

namespace ondrel::test {
namespace {

/// Bars of real services in one room on the stand-in, each in a window of its own; the main window shows the toasts.
class BarTest : public AppTest {
protected:
    // The members are built before this body runs, so the room already exists when the application
    // launches.
    BarTest() : AppTest(Seed::Nothing) { launch(); }

    /// `tapped` counts the room page's callbacks by name.
    MeetingControlBar* barOf(Attendee& attendee, bool isHost, QSize size = {800, 500})
    {
        // The callbacks only note a word, so `tapped` shows which of them ran and in what order.
        // Designated initialisers have to follow the order in which the struct declares its
        // fields.
        auto* bar = new MeetingControlBar(attendee.service, isHost,
                                          {.onParticipants = [this] { tapped.append("participants"); },
                                           .onChat = [this] { tapped.append("chat"); },
                                           .onLeave = [this] { tapped.append("leave"); },
                                           .onMicRequests = [this] { tapped.append("requests"); }});
        attendee.host(bar, size);
        return bar;
    }

    MeetingRoom meeting{server};
    QStringList tapped;
};

TEST_F(BarTest, TheFormFollowsTheWindowsWidth)
{
    const auto host = meeting.join("host", true);
    MeetingControlBar* bar = barOf(*host, true);
    const DrivenWindow driving(&host->window);
    struct Case {
        int width;
        bool wide;
        QString camera;
    };
    // 600 is the narrowest wide form and 599 the widest narrow one. The widths alternate, so the
    // bar has to change form in both directions and not just take the right one when built.
    for (const Case& each : {Case{600, true, "打开摄像头"}, Case{599, false, "开摄像头"},
                             Case{1200, true, "打开摄像头"}, Case{320, false, "开摄像头"}}) {
        SCOPED_TRACE(each.width);
        host->window.resize(each.width, 500);
        // The resize reaches the bar's layout through events, so they run before the form is read.
        processEvents();
        EXPECT_EQ(bar->isWide(), each.wide);
        ASSERT_TRUE(sees(each.camera));
        // The narrow form leaves through the room page's top bar, and says nothing of the meeting.
        EXPECT_EQ(isShown("离开会议"), each.wide);
        EXPECT_EQ(isShown("会议中"), each.wide);
        EXPECT_TRUE(isShown("参与者") && isShown("聊天") && isShown("共享屏幕"));
        // Each control lies inside the window, the narrow ones by scrolling.
        EXPECT_EQ(bar->width(), each.width);
    }
    click("参与者");
    click("聊天");
    // The loop ends at 320, where the bar has no leave button; 800 brings the wide form back for
    // the last click.
    host->window.resize(800, 500);
    processEvents();
    click("离开会议");
    EXPECT_EQ(tapped, (QStringList{"participants", "chat", "leave"}));
}

TEST_F(BarTest, AManagersSwitchesShowTheServicesFlags)
{
    const auto host = meeting.join("host", true);
    barOf(*host, true);
    const DrivenWindow driving(&host->window);
    // The host speaks from the start.
    ASSERT_TRUE(sees("静音"));
    click("静音");
    ASSERT_TRUE(sees("开麦"));
    EXPECT_FALSE(host->service.media().isMicEnabled());
    // The flag is off as soon as the label has changed, but the room learns of the withdrawn track
    // later, so this one is waited for.
    WAIT_FOR(!host->publishes("microphone"));
    click("开麦");
    WAIT_FOR(host->service.media().isMicEnabled() && host->publishes("microphone"));

    click("打开摄像头");
    ASSERT_TRUE(sees("关闭摄像头"));
    WAIT_FOR(host->publishes("camera"));
    click("关闭摄像头");
    ASSERT_TRUE(sees("打开摄像头"));
    WAIT_FOR(!host->publishes("camera"));

    // A cancelled picker changes nothing; a chosen screen is shared until it is stopped.
    std::optional<DesktopSource> chosen;
    // `chosen` is captured by reference and read at each call: empty for the first click, which
    // acts as a cancelled picker, and the screen for the second.
    host->service.media().setSourcePicker([&](QWidget* context) {
        EXPECT_NE(context, nullptr);
        // The source goes in as a parameter because a coroutine copies its parameters into its own
        // frame. A capture would live in this temporary lambda, which may be gone before the task
        // is finished.
        return
            [](std::optional<DesktopSource> source) -> Task<std::optional<DesktopSource>> { co_return source; }(chosen);
    });
    click("共享屏幕");
    // A cancelled attempt leaves the label as it was, so only this flag tells that the attempt is
    // over.
    WAIT_FOR(!host->service.media().isScreenShareStarting());
    EXPECT_TRUE(isShown("共享屏幕"));
    // The last field is a GStreamer test pipeline, so the share needs no real screen.
    chosen =
        DesktopSource{"screen:0", "整个屏幕", false, "videotestsrc is-live=true ! video/x-raw,width=320,height=180"};
    click("共享屏幕");
    ASSERT_TRUE(sees("停止共享"));
    WAIT_FOR(host->publishes("screen_share"));
    click("停止共享");
    ASSERT_TRUE(sees("共享屏幕"));
    WAIT_FOR(!host->publishes("screen_share"));

    // None of the member's speak button.
    EXPECT_FALSE(isShown("申请连麦"));
}

TEST_F(BarTest, ASwitchThatFailsSaysSo)
{
    const QByteArray cameras = qgetenv("ONDREL_CAMERAS");
    // The variable belongs to the whole process. Standing before the attendees, the guard restores
    // it after they are gone, also when an ASSERT leaves the test early.
    const auto restore = qScopeGuard([&] { qputenv("ONDREL_CAMERAS", cameras); });
    qputenv("ONDREL_CAMERAS", "nosuchcamerasource");
    const auto host = meeting.join("host", true);
    const auto member = meeting.join("member", false);
    barOf(*host, true);
    {
        // The block ends the driving of the host's window before the member's is driven below.
        const DrivenWindow driving(&host->window);
        click("打开摄像头");
        ASSERT_TRUE(sees("打开摄像头失败: *"));
        // The button offers to switch on again: a failed attempt must not leave it showing a
        // camera that is off as on.
        EXPECT_TRUE(isShown("打开摄像头"));
        EXPECT_FALSE(host->service.media().isCameraEnabled());
    }
    // The member's link is gone: the request cannot go out.
    barOf(*member, false);
    // Closes the room underneath the service and waits for it, so the click below surely meets a
    // closed link.
    await(member->service.room()->disconnect());
    const DrivenWindow driving(&member->window);
    click("申请连麦");
    ASSERT_TRUE(sees("申请连麦失败: *"));
    // Were the request still counted as pending, the button would stay in its waiting form and the
    // member could not ask again.
    EXPECT_FALSE(member->service.isMicRequestPending());
    EXPECT_TRUE(isShown("申请连麦"));
}

TEST_F(BarTest, TheRequestsButtonCountsWhoWaits)
{
    const auto host = meeting.join("host", true);
    MeetingControlBar* bar = barOf(*host, true);
    std::vector<std::unique_ptr<Attendee>> members;
    for (const QString identity : {"m1", "m2", "m3"})
        members.push_back(meeting.join(identity, false));
    const DrivenWindow driving(&host->window);
    ASSERT_TRUE(sees("连麦管理"));
    for (const auto& member : members)
        await(member->service.sendMicRequest());
    ASSERT_TRUE(sees("连麦管理(3)"));
    // 480 is below the limit of 600, so the same count now appears under the shorter label.
    host->window.resize(480, 700);
    ASSERT_TRUE(sees("连麦(3)"));
    EXPECT_FALSE(bar->isWide());
    click("连麦(3)");
    EXPECT_EQ(tapped, QStringList{"requests"});
    // The false refuses the request. The middle one goes first, and a refusal lowers the count
    // from 3 to 2 just as an approval would.
    await(host->service.approveMicRequest("m2", false));
    ASSERT_TRUE(sees("连麦(2)"));
    await(host->service.approveMicRequest("m1", false));
    await(host->service.approveMicRequest("m3", false));
    // The window is still 480 wide: with nobody waiting, the narrow form carries the full label
    // too.
    ASSERT_TRUE(sees("连麦管理"));
}

TEST_F(BarTest, AnAdministratorGetsTheManagersControlsAtOnce)
{
    const auto host = meeting.join("host", true);
    const auto member = meeting.join("member", false);
    // Built with isHost false, and the bar is never built anew: what changes below has to come
    // from the service's news of the role.
    barOf(*member, false);
    const DrivenWindow driving(&member->window);
    ASSERT_TRUE(sees("申请连麦"));
    EXPECT_FALSE(isShown("静音") || isShown("开麦") || isShown("共享屏幕") || isShown("连麦管理"));
    // The callback answers true without asking anyone, so the role change goes ahead as after a
    // granted request.
    EXPECT_TRUE(await(host->service.setParticipantRole(true, "member", meeting.room,
                                                       [](bool, QString, QString) -> Task<bool> { co_return true; })));
    // Made an administrator after the bar was built without the flag.
    ASSERT_TRUE(sees("开麦"));
    // The microphone button above reads as off: becoming an administrator brings the switch but
    // does not turn the microphone on.
    EXPECT_TRUE(isShown("打开摄像头") && isShown("共享屏幕") && isShown("连麦管理"));
    EXPECT_FALSE(isShown("申请连麦"));
    EXPECT_TRUE(await(host->service.setParticipantRole(false, "member", meeting.room,
                                                       [](bool, QString, QString) -> Task<bool> { co_return true; })));
    // Losing the role must undo the change in the same bar, back to the button for asking.
    ASSERT_TRUE(sees("申请连麦"));
}

} // namespace
} // namespace ondrel::test
