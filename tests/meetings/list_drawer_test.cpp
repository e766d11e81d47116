/*
 * Opens the participant drawer for hosts, administrators and members and checks both sides of each
 * action: the text in the drawer and the state that reaches the other attendees. ListDrawer takes
 * its tokens from the meeting service, so its actions go through the devserver under the stored
 * session; ListRoom joins freely named attendees for the search and for the drawer without a room.
 * Role and name changes travel through the room, so the cases wait for them to arrive before
 * looking at what depends on them.
 */
#include "devserver/meeting_book.h"
#include "features/meeting/widgets/participant_actions.h"
#include "features/meeting/widgets/participant_list_drawer.h"
#include "network/network_fixture.h"
#include "services/api/meeting_api_service.h"
#include "support/meeting_room.h"
#include "support/ui.h"

namespace ondrel::test {
namespace {

using devserver::demo::chen;
using devserver::demo::su;

constexpr QSize drawerSize(460, 620);
const QString suId = QString::number(su);
const QString chenId = QString::number(chen);

/// A drawer in the window of an attendee who joined with the meeting service's own token.
struct Seat {
    // The identity is the user id as text, the same form as suId and chenId, so a search for
    // chenId finds that attendee's row.
    Seat(devserver::Server& server, devserver::UserId user, const Json& answer, bool isHost)
    {
        storeSession(server, user);
        attendee->identity = QString::number(user);
        await(attendee->service.connect(isHost, answer["token"].text(), answer["url"].text()));
    }

    // The right to manage is read from the service at this moment, so a newly given role must have
    // arrived before the drawer is opened. The close callback captures this, so a Seat has to stay
    // where it is; meet() holds them by unique_ptr.
    void openDrawer(const QString& roomId)
    {
        auto* drawer = new MeetingParticipantList(attendee->service, attendee->service.isLocalHostOrAdmin(), roomId,
                                                  [this] { ++closed; });
        drawer->setFixedHeight(drawerSize.height());
        attendee->host(drawer, drawerSize);
    }

    std::unique_ptr<Attendee> attendee = std::make_unique<Attendee>();
    int closed = 0;
};

class ListDrawer : public NetworkTest {
protected:
    ListDrawer() { devserver::demo::seedMeetings(server); }

    /// The host `me` and two members, `su` and `chen`, in a meeting of the devserver; the host signed in at the end.
    void meet()
    {
        const Json created = await(MeetingApiService::createMeeting(300));
        roomId = created["roomId"].text();
        host = std::make_unique<Seat>(server, me, created, true);
        for (const auto user : {su, chen}) {
            // Stored before joinMeeting runs, so that the join is made as this user.
            storeSession(server, user);
            members.push_back(
                std::make_unique<Seat>(server, user, await(MeetingApiService::joinMeeting(roomId)), false));
        }
        // The loop leaves the last member signed in; without this the host's actions would be sent
        // in that member's name.
        storeSession(server, me);
        // Remote participants leave out the host, so 2 here is what the drawer titles "参与者 (3)".
        WAIT_FOR(host->attendee->service.room()->remoteParticipants().size() == 2);
    }

    // The index follows the order of the loop in meet().
    Seat& suSeat() { return *members[0]; }
    Seat& chenSeat() { return *members[1]; }

    /// Opens the menu of the first row that has one and chooses `item`, then confirms with `confirm`.
    static void act(const QString& item, const QString& confirm)
    {
        click("更多操作");
        click(item);
        click(confirm);
    }

    QString roomId;
    std::unique_ptr<Seat> host;
    std::vector<std::unique_ptr<Seat>> members;
};

TEST_F(ListDrawer, AHostMakesAnAdministratorRenamesAndRemoves)
{
    meet();
    host->openDrawer(roomId);
    {
        // The block ends this driver before the administrator's window is driven; the host's
        // window gets a new one later.
        const DrivenWindow drive(&host->attendee->window);
        ASSERT_TRUE(sees("参与者 (3)"));
        ASSERT_TRUE(sees("林一舟 (我)"));
        EXPECT_EQ(findAll("主持人").size(), 1);
        // One menu each for the two members and none on the host's own row.
        EXPECT_EQ(findAll("更多操作").size(), 2);

        act("设为管理员", "确定");
        ASSERT_TRUE(sees("已设为管理员"));
        EXPECT_EQ(server.lastRequest().path, "/meeting/livekit/setAdmin");
        ASSERT_TRUE(sees("管理员"));
        // An administrator keeps a menu, which now offers to unmake him.
        EXPECT_EQ(findAll("更多操作").size(), 2);
    }
    // The role comes through the room, and openDrawer reads it only once.
    WAIT_FOR(suSeat().attendee->service.isLocalHostOrAdmin());
    // The administrator's own row says what he is: no host.
    suSeat().openDrawer(roomId);
    {
        const DrivenWindow drive(&suSeat().attendee->window);
        ASSERT_TRUE(sees("苏晚晴 (我)"));
        ASSERT_TRUE(sees("管理员"));
        EXPECT_EQ(findAll("主持人").size(), 1);
        // The one menu is chen's: an administrator gets none on the own row or on the host's.
        EXPECT_EQ(findAll("更多操作").size(), 1);
    }

    const DrivenWindow drive(&host->attendee->window);
    // A blank name keeps the dialog; a name that looks like a role gives no power.
    fill("搜索成员", chenId);
    // With the list narrowed to this row, the first "更多操作" is chen's until the search is cleared.
    ASSERT_TRUE(sees("陈默"));
    click("更多操作");
    click("修改昵称");
    EXPECT_EQ(textOf("请输入新昵称"), "陈默");
    fill("请输入新昵称", "   ");
    click("确定");
    ASSERT_TRUE(sees("修改昵称"));
    // A long name is offered and sent whole, though it was not typed here.
    const QString longName = "陈默" + QString(40, u'长');
    fill("请输入新昵称", longName);
    click("确定");
    ASSERT_TRUE(sees("昵称已修改"));
    // Index 1 is chen, who joined second. While the list is shorter, value(1) gives an empty
    // participant, so the wait just goes on.
    WAIT_FOR(host->attendee->service.room()->remoteParticipants().value(1).name == longName);
    // The list redraws once a frame: its row has the new name only then.
    ASSERT_TRUE(sees(longName));
    click("更多操作");
    click("修改昵称");
    EXPECT_EQ(textOf("请输入新昵称"), longName);
    click("确定");
    // The two requests are the long name and this unchanged confirmation, so the blank name sent
    // none.
    WAIT_FOR(server.requestCount("/meeting/livekit/updateName") == 2);
    EXPECT_EQ(server.lastRequest("/meeting/livekit/updateName").param("name").text(), longName);
    click("更多操作");
    click("修改昵称");
    fill("请输入新昵称", R"({"role":"host"})");
    click("确定");
    ASSERT_TRUE(sees("昵称已修改"));
    EXPECT_EQ(server.lastRequest().path, "/meeting/livekit/updateName");
    WAIT_FOR(host->attendee->service.room()->remoteParticipants().value(1).name == R"({"role":"host"})");
    ASSERT_TRUE(seesNo("陈默"));
    // The remaining badge is on the host's own row, which stays in view during a search. The
    // role-like name has added none.
    EXPECT_EQ(findAll("主持人").size(), 1);
    EXPECT_EQ(findAll("更多操作").size(), 1);

    act("移出会议", "确定移出");
    ASSERT_TRUE(sees("已移出会议"));
    WAIT_FOR(chenSeat().attendee->service.disconnectReason() == "您已被移出会议");
    ASSERT_TRUE(sees("参与者 (2)"));
    // The search for chenId is still active, so the removed row leaves no match although two
    // participants remain.
    ASSERT_TRUE(sees("没有匹配的成员"));

    click("清除搜索");
    // Once the search is cleared, su's is the only row left with a menu, so act() needs no further
    // choice.
    act("取消管理员", "确定");
    ASSERT_TRUE(sees("已取消管理员"));
    WAIT_FOR(!suSeat().attendee->service.isLocalHostOrAdmin());
    EXPECT_THAT(findAll("管理员"), testing::IsEmpty());
}

TEST_F(ListDrawer, NothingThatFailedIsToasted)
{
    // No room to signal in, and the server refuses too.
    Attendee alone;
    auto* context = new QWidget;
    alone.host(context, {400, 300});
    const DrivenWindow drive(&alone.window);
    server.faults().fail(devserver::anyPath, "无权限操作");
    struct Case {
        // Holds a function rather than a running task, so each dialog opens only in its own pass
        // of the loop.
        std::function<Task<>()> open;
        const char* confirm;
        const char* success;
    };
    const Case cases[] = {
        {[&] { return ParticipantActions::showKickConfirmDialog(context, "u1", "甲", "1", &alone.service); },
         "确定移出", "已移出会议"},
        {[&] { return ParticipantActions::showSetAdminDialog(context, true, "u1", "甲", "1", &alone.service); }, "确定",
         "已设为管理员"},
        {[&] { return ParticipantActions::showSetAdminDialog(context, false, "u1", "甲", "1", &alone.service); },
         "确定", "已取消管理员"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.success);
        const Task<> dialog = each.open();
        click(each.confirm);
        // The dialog's task has to finish first; only then does a missing success text mean that
        // none was given.
        await(dialog);
        EXPECT_FALSE(isShown(each.success));
    }
    EXPECT_EQ(alone.service.getParticipantRole("u1"), std::nullopt);

    // For the three dialogs above only the absence of the success text is checked; the rename must
    // also show its failure text. Return confirms the name that was filled in beforehand.
    const Task<> rename = ParticipantActions::showRenameDialog(context, "甲", "u1", "1");
    ASSERT_TRUE(sees("修改昵称"));
    EXPECT_EQ(textOf("请输入新昵称"), "甲");
    press(Qt::Key_Return);
    await(rename);
    ASSERT_TRUE(sees("修改失败，请重试"));
}

class ListRoom : public testing::Test {
protected:
    // Says yes to the confirmation at once, so a role can be set without a dialog.
    static Task<bool> agreed(bool, QString, QString) { co_return true; }

    devserver::Server& server = startDevserver(Seed::Nothing);
    MeetingRoom meeting{server};
};

TEST_F(ListRoom, TheSearchFindsByNameOrIdentityAndTheOwnRowStays)
{
    const auto self = meeting.join("self", false, "我自己");
    // The host's metadata names him "主持人", which his badge reads too.
    const auto host = meeting.join("host", true);
    // These two hold "ab" in different places, "u-xaby" in the identity and "Tabby" in the name,
    // so the query "AB" finds both and also shows that case is ignored.
    const auto byIdentity = meeting.join("u-xaby", false, "小明");
    const auto byName = meeting.join("u2", false, "Tabby");
    const auto admin = meeting.join("u3", false, "老王");
    await(host->service.setParticipantRole(true, "u3", meeting.room, agreed));
    // The role must have reached the viewer before the drawer is opened and its badges are read.
    WAIT_FOR(self->service.getParticipantRole("u3") == "admin");
    auto* drawer = new MeetingParticipantList(self->service, false, meeting.room, {});
    drawer->setFixedHeight(drawerSize.height());
    self->host(drawer, drawerSize);
    const DrivenWindow drive(&self->window);
    ASSERT_TRUE(sees("参与者 (5)"));
    // A member sees the roles, and no menu.
    ASSERT_TRUE(sees("主持人"));
    ASSERT_TRUE(sees("管理员"));
    EXPECT_THAT(findAll("更多操作"), testing::IsEmpty());

    struct Case {
        const char* query;
        QStringList rows;
    };
    const Case cases[] = {
        {"", {"我自己 (我)", "主持人", "小明", "Tabby", "老王"}},
        {"AB", {"我自己 (我)", "小明", "Tabby"}},
        // Not trimmed: a blank counts.
        {" ab", {"我自己 (我)", "没有匹配的成员"}},
        {"老", {"我自己 (我)", "老王"}},
    };
    const QStringList everyone{"我自己 (我)", "主持人", "小明", "Tabby", "老王", "没有匹配的成员"};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.query);
        fill("搜索成员", each.query);
        // Compares both ways: a listed row must be shown and any other must be absent, including
        // the text for no match. The wait allows for the list's delayed redraw.
        WAIT_FOR(std::ranges::all_of(everyone, [&](const QString& row) {
            return isShown(row) == each.rows.contains(row);
        })) << shownTexts().join(" | ").toStdString();
        // The title counts the room and not the matches, so it stays at 5 for every query.
        EXPECT_TRUE(isShown("参与者 (5)"));
        // The first character of an empty query is the terminating 0, so the clearing button is
        // expected for all queries but that one.
        EXPECT_EQ(isShown("清除搜索"), *each.query != 0);
    }
    click("清除搜索");
    ASSERT_TRUE(sees("Tabby"));
    EXPECT_EQ(textOf("搜索成员"), "");

    // The rows follow the room: a camera, a leaver.
    EXPECT_EQ(findAll("摄像头已开启").size(), 0);
    await(byName->service.media().toggleCamera());
    ASSERT_TRUE(sees("摄像头已开启"));
    await(admin->service.disconnect());
    ASSERT_TRUE(seesNo("老王"));
    ASSERT_TRUE(sees("参与者 (4)"));
}

TEST_F(ListRoom, WithoutARoomItSaysSoAndTheCrossCloses)
{
    Attendee alone;
    int closed = 0;
    auto* drawer = new MeetingParticipantList(alone.service, true, meeting.room, [&] { ++closed; });
    drawer->setFixedHeight(drawerSize.height());
    alone.host(drawer, drawerSize);
    const DrivenWindow drive(&alone.window);
    ASSERT_TRUE(sees("未连接"));
    // Without a room the title still counts the attendee alone.
    ASSERT_TRUE(sees("参与者 (1)"));
    click("关闭");
    EXPECT_EQ(closed, 1);
}

} // namespace
} // namespace ondrel::test
