#include "features/meeting/widgets/meeting_control_bar.h"
#include "features/meeting/widgets/mic_request_drawer.h"
#include "support/app_test.h"
#include "support/meeting_room.h"

namespace ondrel::test {
namespace {

/// A speak request from the member's bar to the host's drawer and back, on real services in one room. The host's
/// bar opens the drawer as the room page does; the main window shows the toasts.
class SpeakRequestTest : public AppTest {
protected:
    SpeakRequestTest() : AppTest(Seed::Nothing) { launch(); }

    void openBars()
    {
        auto* hostBar = new MeetingControlBar(host->service, true, {.onMicRequests = [this] { openDrawer(); }});
        host->host(hostBar, {800, 600});
        memberBar = new MeetingControlBar(member->service, false, {});
        member->host(memberBar, {420, 700});
    }

    void openDrawer()
    {
        drawer = showMicRequestDrawer(&host->window, &host->service, host->service.isLocalHostOrAdmin());
    }

    MeetingRoom meeting{server};
    std::unique_ptr<Attendee> host = meeting.join("host", true);
    std::unique_ptr<Attendee> member = meeting.join("member", false, R"({"nickname":"小红"})");
    MeetingControlBar* memberBar = nullptr;
    Task<> drawer;
};

TEST_F(SpeakRequestTest, AMemberAsksTheHostApprovesAndTakesTheMicrophoneAway)
{
    openBars();
    {
        const DrivenWindow driving(&member->window);
        EXPECT_FALSE(memberBar->isWide());
        click("申请连麦");
        ASSERT_TRUE(sees("申请中"));
        // While the request waits the button is inert.
        click("申请中");
        EXPECT_TRUE(member->service.isMicRequestPending());
        EXPECT_FALSE(member->service.media().isMicEnabled());
    }
    {
        const DrivenWindow driving(&host->window);
        ASSERT_TRUE(sees("连麦管理(1)"));
        click("连麦管理(1)");
        ASSERT_TRUE(sees("小红"));
        EXPECT_TRUE(isShown("申请开启麦克风"));
        click("同意");
        ASSERT_TRUE(sees("暂无连麦申请"));
        EXPECT_TRUE(isShown("连麦管理"));
    }
    {
        const DrivenWindow driving(&member->window);
        ASSERT_TRUE(sees("已连麦"));
    }
    // The member's voice really arrives at the host.
    WAIT_FOR(host->service.media().audioLevelOf("member") > 0.01);
    {
        const DrivenWindow driving(&host->window);
        click("已开连麦");
        ASSERT_TRUE(sees("正在连麦中"));
        EXPECT_TRUE(isShown("小红"));
        click("关闭连麦");
        // The toast shows in the window of the host's service.
        ASSERT_TRUE(sees("已关闭 小红 的连麦"));
    }
    WAIT_FOR(!member->service.media().isMicEnabled());
    WAIT_FOR(!member->publishes("microphone"));
    {
        const DrivenWindow driving(&member->window);
        ASSERT_TRUE(sees("申请连麦"));
    }
    {
        // The row goes once the microphone is off.
        const DrivenWindow driving(&host->window);
        ASSERT_TRUE(sees("暂无正在连麦的成员"));
    }
}

TEST_F(SpeakRequestTest, ASpeakerMutesByTheButtonAndMustAskAgain)
{
    openBars();
    await(member->service.sendMicRequest());
    WAIT_FOR(host->service.micRequests().size() == 1);
    await(host->service.approveMicRequest("member", true));
    const DrivenWindow driving(&member->window);
    ASSERT_TRUE(sees("已连麦"));
    click("已连麦");
    ASSERT_TRUE(sees("申请连麦"));
    EXPECT_FALSE(member->service.media().isMicEnabled());
    EXPECT_FALSE(member->service.isMicRequestPending());
    // A refusal brings the idle button back as well.
    click("申请连麦");
    ASSERT_TRUE(sees("申请中"));
    WAIT_FOR(host->service.micRequests().size() == 1);
    await(host->service.approveMicRequest("member", false));
    ASSERT_TRUE(sees("申请连麦"));
    EXPECT_FALSE(member->service.media().isMicEnabled());
}

TEST_F(SpeakRequestTest, TheDrawerOpensOnTheRequestsAndCountsBoth)
{
    const auto other = meeting.join("other", false);
    openBars();
    // Two senders' packets may cross: the second asks once the first is in.
    await(member->service.sendMicRequest());
    WAIT_FOR(host->service.micRequests().size() == 1);
    await(other->service.sendMicRequest());
    WAIT_FOR(host->service.micRequests().size() == 2);
    const DrivenWindow driving(&host->window);
    click("连麦管理(2)");
    ASSERT_TRUE(sees("申请开启麦克风"));
    // In the order they came, each named as remembered.
    const QList<Spot> names = findAll("小红") + findAll("名字 other");
    ASSERT_EQ(names.size(), 2);
    EXPECT_LT(names[0].area.top(), names[1].area.top());
    EXPECT_EQ(findAll("同意").size(), 2);
    click("已开连麦");
    // The host speaks, but is no remote participant of its own; nobody else is on the microphone.
    ASSERT_TRUE(sees("暂无正在连麦的成员"));
    EXPECT_TRUE(isShown("2"));
    click("连麦申请");
    ASSERT_TRUE(sees("申请开启麦克风"));
    // "拒绝" answers the one row.
    click("拒绝");
    WAIT_FOR(host->service.micRequests() == QStringList{"other"});
    WAIT_FOR(!member->service.isMicRequestPending());
    EXPECT_FALSE(member->service.media().isMicEnabled());
    click("关闭");
    ASSERT_TRUE(seesNo("连麦申请"));
    // Opened again, it starts on the requests even with only a speaker listed.
    await(host->service.approveMicRequest("other", true));
    WAIT_FOR(other->service.media().isMicEnabled());
    click("连麦管理");
    ASSERT_TRUE(sees("暂无连麦申请"));
}

TEST_F(SpeakRequestTest, NoToastWhenTheSignalCouldNotGo)
{
    openBars();
    await(member->service.sendMicRequest());
    WAIT_FOR(host->service.micRequests().size() == 1);
    await(host->service.approveMicRequest("member", true));
    const DrivenWindow driving(&host->window);
    click("连麦管理");
    click("已开连麦");
    ASSERT_TRUE(sees("关闭连麦"));
    // The host leaves the room from outside; the approved speaker stays listed, but no signal can go.
    meeting.media.removeParticipant(meeting.room, "host");
    WAIT_FOR(!host->service.isConnected());
    click("关闭连麦");
    // The row goes once the attempt has ended: a toast, in the host's window, would have come with it.
    ASSERT_TRUE(seesNo("关闭连麦"));
    EXPECT_FALSE(isShown("已关闭*"));
}

} // namespace
} // namespace ondrel::test
