/*
 * Drives the member list, the member picker, the rule switches and the administrator page in a
 * launched window against a devserver world. A test shapes the world, launches the client, opens a
 * route and then clicks and types by the texts on screen. Results are checked in up to three
 * places: the screen, the request the server received, and the state left in the world or in the
 * client's own store. Steps within a test build on each other, so their order matters. Request
 * counts are noted before an action, so that a later wait cannot be met by an older request.
 */
#include "core/database/app_database.h"
#include "core/database/group_member_store.h"
#include "core/database/group_store.h"
#include "features/group/member_list.h"
#include "services/account/account_providers.h"
#include "services/account/current_user_notifier.h"
#include "shared/kit/layout.h"
#include "support/world_test.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ondrel::test {
namespace {

using devserver::UserId;

/// `me` owns a group with 苏晚晴, 陈默 who manages it, 夏小满, and 周子航 who is muted; 许知意 is a friend outside it.
class Members : public WorldTest {
protected:
    // The ids rise from chen to xu, and the expected order of rows depends on that. `peer`, used
    // alongside them, comes from outside this class and is 苏晚晴.
    static constexpr UserId chen = me + 2, xia = me + 3, zhou = me + 4, xu = me + 5;

    Members()
    {
        // All four become friends but xu is left out of the group below, which gives the
        // invitation tests one friend who can still be invited.
        for (const UserId other : {chen, xia, zhou, xu})
            world.befriend(me, other);
        devserver::Group& group = world.createGroup("山友会", me, {peer, chen, xia, zhou});
        groupId = QString::number(group.id);
        // createGroup takes ids alone, so roles and mutes are set on the member rows afterwards,
        // still before a test launches the client.
        group.members[chen].isManager = true;
        group.members[zhou].isMuted = true;
    }

    // Looks the group up by id on each call, so a test reads what the world holds at that moment.
    devserver::Group& group() { return world.group(groupId.toLongLong()); }
    QString membersPath() const { return "/group/members/" + groupId; }
    // Passes the id on as it is. Callers use both the bare number and the form with the "group_"
    // prefix.
    void openMembers(const QString& id) { routerProvider().push(Path("/group_members").with("groupId", id)); }

    // Gives the vertical centre of the text. A smaller value is higher on the screen, so EXPECT_LT
    // on two names says that the first stands above the second.
    static double top(const QString& text) { return find(text).area.center().y(); }
    // Builds the list of numeric ids as a request body carries it. It is compared as a whole, so
    // the order of the users counts.
    static QJsonArray ids(std::initializer_list<UserId> users)
    {
        QJsonArray list;
        for (const UserId user : users)
            list.append(user);
        return list;
    }

    // The bare decimal id as text, the form that routes, request paths and store lookups take
    // here.
    QString groupId;
};

// Removal, muting and unmuting share one session, and each starts from the group that the last one
// left: five members, then three, of whom one is muted.
TEST_F(Members, TheOwnerRemovesMutesAndUnmutes)
{
    launchSynced(narrowWindow);
    // The route gets the prefixed id while membersPath() holds the bare one, so the page has to
    // drop the prefix before it asks the server.
    openMembers("group_" + groupId);
    ASSERT_TRUE(sees("群聊成员 (5)") && sees("群主") && sees("管理员"));
    // The owner, the manager, then the others by id.
    EXPECT_LT(top("林一舟"), top("陈默"));
    EXPECT_LT(top("陈默"), top("苏晚晴"));
    EXPECT_LT(top("苏晚晴"), top("夏小满"));
    EXPECT_LT(top("夏小满"), top("周子航"));
    fill("搜索成员名字", "晚");
    ASSERT_TRUE(sees("搜索成员 (1)") && seesNo("陈默"));
    // Spaces alone are no search: the title changes back from the count of matches to the full
    // five.
    fill("搜索成员名字", "  ");
    ASSERT_TRUE(sees("群聊成员 (5)"));

    click("群成员管理");
    click("移除群成员");
    ASSERT_TRUE(sees("单次最多可选择 200 人") && sees("周子航"));
    EXPECT_FALSE(isShown("林一舟"));
    // With nobody ticked the button bears no count, and pressing it brings a hint instead of a
    // request.
    click("确定");
    ASSERT_TRUE(sees("请选择要操作的成员"));
    click("苏晚晴");
    click("夏小满");
    // The label holds the number ticked and the limit, so finding this button also proves that
    // both clicks were counted.
    click("确定 (2/200)");
    ASSERT_TRUE(sees("已将选中的 2 位成员移出群聊"));
    WAIT_FOR(location() == "/group_members");
    ASSERT_TRUE(sees("群聊成员 (3)"));
    // The ids arrive in the order in which the rows were ticked.
    EXPECT_EQ(server.lastRequest("/group/members/remove").body["userIds"], Json(ids({peer, xia})));
    // A removed member keeps his row and is marked as quit, which is why at() still finds him.
    EXPECT_TRUE(group().members.at(xia).quit);
    // The reload asks only for what changed since the stored version.
    EXPECT_GT(server.lastRequest(membersPath()).query["version"].integer(), 0);

    click("群成员管理");
    click("禁言成员");
    ASSERT_TRUE(sees("陈默"));
    EXPECT_FALSE(isShown("周子航"));
    // The fault strikes one request to this path. The picker must then stay open, as the location
    // check after the message shows.
    server.faults().fail("/group/members/muted", "不行", 500, 1);
    click("陈默");
    click("确定 (1/100)");
    ASSERT_TRUE(sees("操作失败: 不行"));
    EXPECT_EQ(location(), "/group_member_select");

    // The unmute picker takes the mute picker's place, and its success still reloads the list.
    const int asked = server.requestCount(membersPath());
    // Reached from the still open mute picker. The offer turns round: 周子航, who is muted, appears,
    // and 陈默, whose muting failed, does not.
    click("解除禁言");
    ASSERT_TRUE(sees("周子航") && seesNo("陈默"));
    click("周子航");
    click("确定 (1/100)");
    ASSERT_TRUE(sees("已解除 1 位成员的禁言"));
    WAIT_FOR(location() == "/group_members");
    EXPECT_FALSE(group().members.at(zhou).isMuted);
    WAIT_FOR(server.requestCount(membersPath()) > asked);
    // The server counts a request before the client has stored the answer, so the stored row needs
    // its own wait.
    WAIT_FOR(!await(db().read(store::getGroupMember, currentUserId(), groupId, QString::number(zhou)))->isMuted);
}

TEST_F(Members, AManagerEditsANicknameAndOrdinaryMembersAreKeptToTheRules)
{
    // Here peer owns the group and `me` is an ordinary member, so the rules apply to the viewer.
    devserver::Group& theirs = world.createGroup("读书会", peer, {me, chen, xia});
    theirs.fields["isForbidViewMembers"] = true;
    const QString theirId = QString::number(theirs.id);
    launchSynced(narrowWindow);

    // Until the server has spoken, the stored rule keeps the list from an ordinary member.
    server.faults().stall("/group/find/" + theirId);
    openMembers(theirId);
    WAIT_FOR(location() == "/group_members");
    // Gives the page time to draw rows if it were going to; without the pause the check below
    // could pass just because nothing had been drawn yet.
    settle();
    EXPECT_FALSE(isShown("夏小满"));
    // Lets the stalled answer through. It confirms the ban, and the page gives its reason and
    // closes itself.
    server.faults().clear();
    ASSERT_TRUE(sees("群管理员已禁止查看群成员列表"));
    WAIT_FOR(location() != "/group_members");

    // The world is changed behind the client's back, whose stored row may still carry the old ban.
    // The count taken next shows that the page asks the server again.
    theirs.fields["isForbidViewMembers"] = false;
    theirs.fields["isForbidAddFriend"] = true;
    theirs.fields["isAllowInvite"] = false;
    const int asked = server.requestCount("/group/find/" + theirId);
    openMembers(theirId);
    ASSERT_TRUE(sees("群聊成员 (4)"));
    WAIT_FOR(server.requestCount("/group/find/" + theirId) > asked);
    // An ordinary member who may not invite has no action left, so the management button goes
    // while the page itself stays open.
    WAIT_FOR(!isShown("群成员管理"));
    EXPECT_EQ(location(), "/group_members");
    EXPECT_FALSE(isShown("修改群内昵称"));
    // With adding friends forbidden, a tap on an ordinary member explains why and ends in the
    // picture viewer instead of the profile, with saving switched off.
    click("夏小满");
    ASSERT_TRUE(sees("群管理员已禁止普通成员互相添加好友"));
    WAIT_FOR(location() == "/photo_viewer");
    EXPECT_EQ(Router::instance().location().query()["canSave"].text(), "false");
    routerProvider().pop();
    // The owner is reached whatever the rule says; once the profile closes the whole list is read again.
    const int fetched = server.requestCount("/group/members/" + theirId);
    click("苏晚晴");
    WAIT_FOR(location() == "/user_profile");
    routerProvider().pop();
    // The count is tested first, since until it rises lastRequest would still describe an earlier
    // load.
    WAIT_FOR(server.requestCount("/group/members/" + theirId) > fetched &&
             !server.lastRequest("/group/members/" + theirId).query["version"].isPresent());
    // A name is copied by a long press.
    rightClick("陈默");
    click("复制");
    ASSERT_TRUE(sees("已复制"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "陈默");
    routerProvider().pop();

    // In its own group the owner edits any nickname; an empty one is not sent.
    openMembers(groupId);
    ASSERT_TRUE(sees("群聊成员 (5)"));
    click("修改群内昵称");
    ASSERT_TRUE(sees("请输入新的群内昵称"));
    // The field opens with the current nickname in it.
    EXPECT_EQ(textOf("请输入新的群内昵称"), "林一舟");
    // Selects the old name so that typing replaces it; otherwise the new text would be added to
    // it.
    press(QKeyCombination(Qt::ControlModifier, Qt::Key_A));
    type("小林");
    press(Qt::Key_Return);
    ASSERT_TRUE(sees("修改成功"));
    ASSERT_TRUE(sees("小林"));
    EXPECT_EQ(server.lastRequest("/group/members/remarkNickName").body["remarkNickName"].text(), "小林");
}

TEST_F(Members, AnInvitationSendsOnlyFriendsOutsideTheGroup)
{
    launchSynced(narrowWindow);
    // Without a group nothing can be sent, and the picker stays open.
    routerProvider().push(Path("/group_member_select").with("type", "inviteMember"));
    ASSERT_TRUE(sees("邀请成员") && sees("许知意"));
    click("许知意");
    click("确定 (1/50)");
    ASSERT_TRUE(sees("操作失败: 缺少群聊ID"));
    EXPECT_EQ(location(), "/group_member_select");
    // The refusal came from the client itself, as no invitation reached the server.
    EXPECT_EQ(server.requestCount("/group/invite"), 0);
    routerProvider().pop();

    openMembers(groupId);
    click("群成员管理");
    click("邀请新成员");
    ASSERT_TRUE(sees("许知意") && sees("苏晚晴"));
    // A member is ticked and greyed, and not counted.
    click("苏晚晴");
    ASSERT_TRUE(sees("已选择: 0/50"));
    click("许知意");
    click("确定 (1/50)");
    ASSERT_TRUE(sees("已发送邀请，等待对方确认"));
    // The invitation's own request, not the lists that its event makes the client ask for afterwards.
    QList<devserver::Request> invites = server.requests("/group/invite");
    // The lookup can return requests to other paths as well, and these would spoil the count of
    // one.
    invites.removeIf([](const devserver::Request& each) { return each.path != u"/group/invite"; });
    ASSERT_EQ(invites.size(), 1);
    EXPECT_EQ(invites.first().body["friendIds"], Json(ids({xu})));
    ASSERT_EQ(world.invitations.size(), 1u);
    // `me` owns this group, so no manager has to approve.
    EXPECT_FALSE(world.invitations.begin()->second["needAdminApprove"].toBool());

    // An ordinary member's invitation into a group that reviews its joiners waits for a manager.
    devserver::Group& theirs = world.createGroup("读书会", peer, {me});
    theirs.fields["isApply"] = true;
    routerProvider().push(
        Path("/group_member_select").with("type", "inviteMember").with("groupId", QString::number(theirs.id)));
    click("许知意");
    click("确定 (1/50)");
    // Both the size and the location are awaited before the newest entry is read, since the
    // request runs on after the click.
    WAIT_FOR(world.invitations.size() == 2u);
    // The second picker was pushed above the member list opened earlier, and closing it leads back
    // there.
    WAIT_FOR(location() == "/group_members");
    // The map is ordered by key, and its last entry is the invitation just sent.
    EXPECT_TRUE(world.invitations.rbegin()->second["needAdminApprove"].toBool());
}

TEST_F(Members, EachManagementSwitchSendsItsRule)
{
    launchSynced(narrowWindow);
    routerProvider().push(Path("/group_admin").with("groupId", "group_" + groupId));
    ASSERT_TRUE(sees("群功能设置") && sees("加群设置"));

    struct Case {
        const char* title;
        const char* path;
        const char* key;
        bool sent;
        const char* toast;
    };
    // `sent` is the value on the wire when the switch is turned on. Titles that forbid something
    // held in an isAllow field send false, the others true. Muting everyone and locking nicknames
    // have paths of their own; the remaining rows share one, so the key has to tell them apart.
    const Case cases[] = {
        {"禁止转发群内图片和视频", "/group/updateGroupSetting", "isForbidForward", true, "已禁止转发群内图片视频"},
        {"禁止保存群内图片和视频", "/group/updateGroupSetting", "isForbidSave", true, "已禁止保存群内图片视频"},
        {"禁止收藏群内图片和视频", "/group/updateGroupSetting", "isForbidCollect", true, "已禁止收藏群内图片视频"},
        {"禁止普通成员发链接", "/group/updateGroupSetting", "isAllowSendLink", false, "已禁止普通成员发链接"},
        {"全员禁言", "/group/muted", "isMuted", true, "已开启全员禁言"},
        {"禁止普通成员邀请好友", "/group/updateGroupSetting", "isAllowInvite", false, "已禁止普通成员邀请好友"},
        {"禁止普通成员分享名片", "/group/updateGroupSetting", "isAllowShareCard", false, "已禁止普通成员分享名片"},
        {"禁止普通成员修改昵称", "/group/nickModifySwitch", "isForbidModifyNick", true, "已禁止普通成员修改昵称"},
        {"禁止成员查看成员列表", "/group/updateGroupSetting", "isForbidViewMembers", true, "已禁止成员查看成员列表"},
        {"禁止成员互相添加好友", "/group/updateGroupSetting", "isForbidAddFriend", true, "已禁止成员互相添加好友"},
        {"关闭成员加入/退出通知", "/group/updateGroupSetting", "isCloseMemberChangeNotice", true,
         "已关闭成员加入退出通知"},
        {"开启申请审核", "/group/updateGroupSetting", "isApply", true, "已开启申请审核"},
        {"禁止通过群号查找群聊", "/group/updateGroupSetting", "isAllowSearchGroup", false, "已禁止群号查找"},
    };
    for (const Case& each : cases) {
        // Many rows share a path, so the count must rise by exactly one per click. Only then does
        // lastRequest surely belong to this row.
        const int before = server.requestCount(each.path);
        click(each.title);
        ASSERT_TRUE(sees(each.toast)) << each.title;
        WAIT_FOR(server.requestCount(each.path) == before + 1) << each.title;
        const Json body = server.lastRequest(each.path).body;
        // Compares the raw JSON value: a real boolean is demanded, and 1 or "true" would not do.
        EXPECT_EQ(body[each.key].value(), QJsonValue(each.sent)) << each.title;
        // The id may travel as groupId or as id, depending on the request.
        EXPECT_EQ(body.first("groupId", "id").integer(), groupId.toLongLong()) << each.title;
    }
    // The request says isMuted, but the group's own field is isAllMuted.
    EXPECT_TRUE(Json(group().fields)["isAllMuted"].flag());
    EXPECT_FALSE(Json(group().fields)["isAllowInvite"].flag(true));
    // Only the rules that the stored row is read for are written to it.
    WAIT_FOR(!await(db().read(store::getGroupSummary, currentUserId(), groupId))->isAllowInvite);
    EXPECT_TRUE(await(db().read(store::getGroupSummary, currentUserId(), groupId))->isAllMuted);

    // Everyone is muted by now, so this click tries to lift the mute. It fails once, and the group
    // in the world must stay muted.
    server.faults().fail("/group/muted", "不行", 500, 1);
    click("全员禁言");
    ASSERT_TRUE(sees("设置全员禁言失败: 不行"));
    EXPECT_TRUE(Json(group().fields)["isAllMuted"].flag());
    // The switch went back on, so the next click turns it off.
    click("全员禁言");
    ASSERT_TRUE(sees("已关闭全员禁言"));
    EXPECT_FALSE(server.lastRequest("/group/muted").body["isMuted"].flag(true));
}

TEST_F(Members, AdministratorsAreRemovedAndAdded)
{
    launchSynced(narrowWindow);
    routerProvider().push(Path("/group_admins").with("groupId", groupId));
    // The owner is on the page too but is not counted: with one manager the title says 1, and
    // after the removal 0.
    ASSERT_TRUE(sees("管理员 (1)") && sees("陈默") && sees("林一舟"));
    // 陈默 is the single manager, so the button can belong to no one else.
    click("移除");
    ASSERT_TRUE(sees("已成功移除管理员"));
    ASSERT_TRUE(sees("暂无管理员") && sees("管理员 (0)"));
    EXPECT_EQ(server.lastRequest("/group/manager/remove").body["userIds"], Json(ids({chen})));

    click("添加管理员");
    ASSERT_TRUE(sees("单次最多可选择 100 人") && sees("苏晚晴"));
    // The owner cannot be made an administrator and is missing from the picker.
    EXPECT_FALSE(isShown("林一舟"));
    click("苏晚晴");
    click("周子航");
    click("确定 (2/100)");
    ASSERT_TRUE(sees("已成功添加管理员"));
    WAIT_FOR(location() == "/group_admins");
    ASSERT_TRUE(sees("管理员 (2)") && sees("苏晚晴"));
    EXPECT_TRUE(group().members.at(peer).isManager);
}

TEST_F(Members, ALongListIsDrawnFiftyRowsAtATimeAndThePickerHoldsEveryone)
{
    // One row for the owner and 119 numbered ones make 120, more than two steps of fifty.
    QJsonArray everyone{QJsonObject{{"userId", me}, {"showNickName", "林一舟"}, {"version", 1}}};
    for (int n = 1; n < 120; ++n)
        everyone.append(
            QJsonObject{{"userId", 30'000 + n}, {"showNickName", "成员" + QString::number(n)}, {"version", 1}});
    // Replaces the server's answer for this path, so the five members created in the world play no
    // part here.
    server.faults().answer(membersPath(), everyone);
    launchSynced(narrowWindow);
    openMembers(groupId);
    ASSERT_TRUE(sees("群聊成员 (120)"));
    // Takes the last match in the window and keeps a reference to it, which holds only while that
    // page stays open.
    const MemberList& list = *descendantsOf<MemberList>(mainWindow()).last();
    // The first screen may come before the whole list has been read.
    WAIT_FOR(list.items().size() == 50);
    QSet<qsizetype> drawn;
    // WAIT_FOR runs the lambda again and again. Each run scrolls a little further and notes how
    // many rows exist, until all 120 do.
    WAIT_FOR([&] {
        wheel(find("成员*").area.center(), -6);
        drawn.insert(list.items().size());
        return list.items().size() == 120;
    }());
    // Growth went 50, 100, 120. Having seen 100 proves that the rows came in steps and not in one
    // jump to the end.
    EXPECT_TRUE(drawn.contains(100)) << drawn.size();

    click("群成员管理");
    click("移除群成员");
    ASSERT_TRUE(sees("移除成员"));
    const CandidateList& picker = *descendantsOf<CandidateList>(mainWindow()).last();
    // The picker does not page its rows: all but the owner are there at once, 120 - 1 = 119.
    WAIT_FOR(picker.items().size() == 119);
    fill("搜索", "成员11");
    // The text fits 成员11 and 成员110 to 成员119, which makes 1 + 10 = 11.
    WAIT_FOR(picker.items().size() == 11);
}

TEST_F(Members, TheNextAccountSeesNothingOfTheLastOnesList)
{
    // Both accounts must be in the same group, or the second could not open the list that the
    // first one left. This brings the count to six.
    world.changeMember(group(), xu, {});
    launchSynced(narrowWindow);
    openMembers(groupId);
    ASSERT_TRUE(sees("群聊成员 (6)") && sees("苏晚晴"));
    routerProvider().pop();
    await(CurrentUserNotifier::instance().logout());
    WAIT_FOR(location() == "/login");

    // 许知意 is in the group too, but the server keeps his list waiting.
    server.faults().stall(membersPath());
    fill("请输入账号", "13800000006");
    fill("请输入密码", devserver::demo::password);
    click("我已阅读并同意");
    click("登录");
    WAIT_FOR(currentUserId() == QString::number(xu) && location() == "/");
    settle();
    openMembers(groupId);
    // Once the request is held back the page is open and has no answer, which is the moment when
    // rows left over from the first account would show.
    WAIT_FOR(server.faults().stalledCount(membersPath()) >= 1);
    // The title may already count the group from this account's own synchronisation; the rows must wait.
    EXPECT_FALSE(isShown("苏晚晴"));
    server.faults().clear(membersPath());
    ASSERT_TRUE(sees("群聊成员 (6)"));
}

TEST_F(Members, TheManagementPagesSayWhyAGroupCannotBeRead)
{
    launchSynced(narrowWindow);
    for (const char* page : {"/group_admin", "/group_admins"}) {
        SCOPED_TRACE(page);
        routerProvider().push(Path(page).with("groupId", "999999"));
        ASSERT_TRUE(sees("群聊不存在"));
        routerProvider().go("/");
        // Waits for the first message to go, since the second page shows the same text and could
        // otherwise pass on what the first one left behind.
        WAIT_FOR(!isShown("群聊不存在"));
    }
}

} // namespace
} // namespace ondrel::test
