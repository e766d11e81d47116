/*
 * Clicks through the page where a meeting is joined or created, against a devserver whose request
 * counts show what was sent and, just as often, what was not. The window cases set up a state,
 * such as a running call, a minimised web meeting, an unusable limit or a stalled answer, and then
 * press the same two buttons. Answers are steered by editing the demo account or through the
 * server's fault hooks. The last case opens no page: it feeds JSON straight to the meetingEntry
 * functions.
 */
#include "core/network/api_client.h"
#include "features/meeting/models/meeting_entry.h"
#include "meetings/meeting_window_support.h"
#include "services/meeting/system_pip_service.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/calls/call_pip_manager.h"
#include "shared/widgets/meetings/meeting_overlay.h"
#include "shared/widgets/meetings/meeting_pip_manager.h"

namespace ondrel::test {
namespace {

using devserver::demo::me;
constexpr char joinPath[] = "/meeting/livekit/join";
constexpr char createPath[] = "/meeting/livekit/create";

TEST_F(MeetingEntry, AJoinIsRefusedWithoutANumberOrForAnUnknownOneAndWaitsForACall)
{
    openEntry(narrowWindow);
    int toastedByHttp = 0;
    // Counts the messages the HTTP layer hands out. The count staying at 0 while the text is on
    // screen shows that the refused join is reported by one place only.
    ApiClient::instance().failureMessages().listen(mainWindow(), [&] { ++toastedByHttp; });

    click("立即加入");
    WAIT_FOR(toastText() == "请输入会议号");
    EXPECT_EQ(server.requestCount(joinPath), 0);
    // The same text is awaited again further down, so this toast has to be gone by then, or the
    // later check could pass on a leftover.
    waitForToasts();

    fill("请输入会议号", "999999");
    // Taken before the first join that gets as far as a request. The final count of one more ties
    // that single profile load to this join and leaves none for the clicks blocked by the call.
    const int profileLoads = server.requestCount("/user/self");
    click("立即加入");
    ASSERT_TRUE(sees("会议不存在"));
    EXPECT_EQ(server.requestCount(joinPath), 1);
    EXPECT_EQ(toastedByHttp, 0) << "the server's message shows once";
    EXPECT_TRUE(SubWindow::all().isEmpty());

    CallPipManager::instance().showPrivateCall(new QWidget, "voice", QString::number(devserver::demo::su));
    ASSERT_TRUE(CallPipManager::instance().isActive());
    CallPipManager::instance().minimize();
    fill("请输入会议号", "");
    click("立即加入");
    WAIT_FOR(toastText() == "请输入会议号") << "the number is asked for before anything else";
    waitForToasts();
    fill("请输入会议号", runningMeeting());
    // Both buttons give the same message, so each pass also waits for it to vanish; otherwise the
    // second click could be satisfied by the first one's text.
    for (const char* control : {"立即加入", "创建会议"}) {
        click(control);
        ASSERT_TRUE(sees("正在通话中，请结束通话后再操作"));
        ASSERT_TRUE(seesNo("正在通话中，请结束通话后再操作"));
    }
    EXPECT_EQ(server.requestCount(joinPath), 1);
    EXPECT_EQ(server.requestCount("/user/self"), profileLoads + 1) << "the first join's only";
    CallPipManager::instance().close();
}

TEST_F(MeetingEntry, AMinimisedWebMeetingIsBroughtBackInstead)
{
    openEntry();
    MeetingPipManager& web = MeetingPipManager::instance();
    web.showMeeting(server.apiUrl() + "/webmeeting/room.html?room=1", "1");
    ASSERT_TRUE(web.hasEntry());
    web.minimize();
    fill("请输入会议号", runningMeeting());
    for (const char* control : {"立即加入", "创建会议"}) {
        ASSERT_TRUE(web.isMinimized());
        click(control);
        WAIT_FOR(!web.isMinimized());
        // Minimised again so that the second button starts from the state the first one had.
        web.minimize();
    }
    // Neither count can be negative, so a sum of 0 rules out a join and a creation alike.
    EXPECT_EQ(server.requestCount(joinPath) + server.requestCount(createPath), 0);
    web.close();
}

TEST_F(MeetingEntry, WithoutAUsableLimitTheMembershipIsOfferedAndOtherwiseItsSizeIsAsked)
{
    // One form in which the profile may carry the limit. A null value stands for a profile without
    // the key.
    struct Case {
        const char* what;
        QJsonValue limit;
    };
    const QList<Case> refusals{
        {"the number 0", 0}, {"the text 0", "0"}, {"a word", "abc"}, {"an empty text", ""}, {"none", QJsonValue()},
    };
    openEntry();
    for (const Case& each : refusals) {
        SCOPED_TRACE(each.what);
        // A default QJsonValue is Null while "" is a String, so only the last case removes the
        // key; the empty text is really stored.
        if (each.limit.isNull())
            server.accounts().at(me).profile.remove("maxMeetingCount");
        else
            server.accounts().at(me).profile["maxMeetingCount"] = each.limit;
        click("创建会议");
        ASSERT_TRUE(sees("您当前最大会议人数为 0 人。请开通会议会员以获得参会权限。"));
        EXPECT_TRUE(isShown("开通会议"));
        click("取消");
        ASSERT_TRUE(seesNo("开通会议"));
    }
    // The account still has no limit from the last pass, which is why the offer opens once more
    // here.
    click("创建会议");
    click("去开通");
    ASSERT_TRUE(sees("立即购买"));
    routerProvider().pop();
    ASSERT_TRUE(seesNo("立即购买"));
    EXPECT_EQ(server.requestCount(createPath), 0);

    // A limit in text form.
    server.accounts().at(me).profile["maxMeetingCount"] = "5";
    click("创建会议");
    ASSERT_TRUE(sees("您当前最大会议人数为 5 人。确认创建会议吗？"));
    click("取消");
    ASSERT_TRUE(seesNo("确认创建"));
    EXPECT_EQ(server.requestCount(createPath), 0);
}

TEST_F(MeetingEntry, AProfileThatIsNoObjectStopsACreationButNotAJoin)
{
    openEntry();
    EXPECT_FALSE(SystemPipService::of(*mainWindow()).hasHandler());
    // The request itself succeeds; only its data is an array where an object is expected. That
    // sets this failure apart from a limit of 0, so no membership may be offered.
    server.faults().alter("/user/self", [](const devserver::Request&, devserver::Response) {
        return devserver::Response::ok(QJsonArray{});
    });
    click("创建会议");
    ASSERT_TRUE(sees("获取用户信息失败，请重试"));
    EXPECT_FALSE(isShown("开通会议"));
    EXPECT_EQ(server.requestCount(createPath), 0);

    fill("请输入会议号", runningMeeting());
    click("立即加入");
    SubWindow* window = meetingWindow();
    ASSERT_TRUE(window);
    // No nickname can be read from the array, so the join goes on under the default name.
    EXPECT_EQ(Json::parse(window->arguments())["displayName"].text(), "参会者");
    // The room's floating state was made in the main window first.
    EXPECT_TRUE(SystemPipService::of(*mainWindow()).hasHandler());
    window->setPreventClose(false);
    window->close();
}

TEST_F(MeetingEntry, OneRequestAtATimeUnderTheBusyLayer)
{
    openEntry();
    // Holds the answer back, so the first join is still pending when Return is pressed again.
    server.faults().stall(joinPath);
    fill("请输入会议号", runningMeeting());
    press(Qt::Key_Return);
    WAIT_FOR(server.faults().stalledCount(joinPath) == 1);
    // The layer takes the clicks; the field still has the keyboard.
    press(Qt::Key_Return);
    server.faults().clear(joinPath);
    ASSERT_TRUE(meetingWindow());
    // Checked only once the window exists: by then a second join from the extra Return would have
    // been counted.
    EXPECT_EQ(server.requestCount(joinPath), 1);
    EXPECT_EQ(server.requestCount(createPath), 0);
    SubWindow::all().first()->setPreventClose(false);
    SubWindow::all().first()->close();
}

TEST_F(MeetingEntry, TheMembershipBannerHidesInReviewMode)
{
    openEntry();
    ASSERT_TRUE(sees("会议会员"));
    isLaunchProvider().set(1);
    ASSERT_TRUE(seesNo("会议会员"));
    EXPECT_TRUE(isShown("创建会议"));
    EXPECT_TRUE(isShown("立即加入"));
    isLaunchProvider().set(0);
    click("会议会员");
    ASSERT_TRUE(sees("立即购买"));
}

TEST(MeetingEntryAnswers, BecomeAWindowsLaunchOrTheRightRefusal)
{
    using meetingEntry::ofCreated;
    using meetingEntry::ofJoined;
    const auto parse = [](const char* text) { return Json::parse(text); };
    EXPECT_EQ(ofCreated(Json()).refusal, "创建会议失败，服务器未返回有效数据");
    // An empty token means no valid data, even if the url is missing too; a field that is absent
    // means incomplete data. So {"token":""} gets the first text, and {"token":"t"} without a url
    // the second.
    EXPECT_EQ(ofCreated(parse(R"({"roomId":"1","token":"","url":"ws://m"})")).refusal,
              "创建会议失败，服务器未返回有效数据");
    EXPECT_EQ(ofCreated(parse(R"({"roomId":"1","url":"ws://m"})")).refusal, "创建会议失败，服务器返回数据不完整");
    EXPECT_EQ(ofJoined(parse(R"({"token":""})"), "1", "我").refusal, "加入会议失败，服务器未返回有效数据");
    EXPECT_EQ(ofJoined(parse(R"({"token":"t"})"), "1", "我").refusal, "加入会议失败，服务器返回数据不完整");

    const auto created = ofCreated(parse(
        R"({"roomId":7,"token":"t","url":"ws://m","meetingResult":{"displayName":"王五","hostAvatarUrl":"https://a/p.png"}})"));
    ASSERT_TRUE(created.launch);
    // The server's number 7 becomes the text "7".
    EXPECT_EQ(created.launch->roomId, "7");
    EXPECT_TRUE(created.launch->isHost);
    EXPECT_EQ(created.launch->displayName, "王五");
    EXPECT_EQ(created.launch->hostName, "王五") << "the host is who created it";
    EXPECT_EQ(created.launch->hostAvatarUrl, "https://a/p.png");

    // This answer has no room id, so the launch takes "123" from the argument. With no avatar in
    // it either, that field stays unset rather than empty.
    const auto joined =
        ofJoined(parse(R"({"token":"t","url":"ws://m","meetingResult":{"hostName":"李四"}})"), "123", "我");
    ASSERT_TRUE(joined.launch);
    EXPECT_EQ(joined.launch->roomId, "123");
    EXPECT_FALSE(joined.launch->isHost);
    EXPECT_EQ(joined.launch->hostName, "李四");
    EXPECT_FALSE(joined.launch->hostAvatarUrl);
    EXPECT_EQ(ofJoined(parse(R"({"token":"t","url":"ws://m"})"), "1", "我").launch->hostName, "主持人");

    // The limit is read from inside "data" or from the top level, as a number or as text; a word
    // gives no value instead of 0.
    EXPECT_EQ(meetingEntry::limitOf(parse(R"({"data":{"maxMeetingCount":300}})")), 300);
    EXPECT_EQ(meetingEntry::limitOf(parse(R"({"maxMeetingCount":"5"})")), 5);
    EXPECT_FALSE(meetingEntry::limitOf(parse(R"({"maxMeetingCount":"abc"})")));
    EXPECT_EQ(meetingEntry::nicknameOf(parse(R"({"data":{"nickname":"小明"}})")), "小明");
    EXPECT_EQ(meetingEntry::nicknameOf(Json()), "参会者");
}

} // namespace
} // namespace ondrel::test
