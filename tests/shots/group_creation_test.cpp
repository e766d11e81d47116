/*
 * Takes pictures of a group's QR card, its info page, and the forms to create and edit a group.
 * Requests are stalled to hold a loading or busy state for as long as the picture takes, then
 * released so that the same page can finish. Later pages are pushed on top of earlier ones within
 * one session.
 */
#include "devserver/demo/demo.h"
#include "shared/widgets/add_menu.h"
#include "shots/shots.h"

namespace ondrel::test {

namespace {

using devserver::demo::hikersGroup;
using devserver::demo::outsideGroup;

/// As the conversation list's add menu opens it: a dialog on the desktop.
void openCreateGroup()
{
    click("添加");
    click("创建翎群");
}

} // namespace

TEST_P(Shots, GroupQrCard)
{
    server.faults().stall("/group/find", 1);
    launchSignedIn(GetParam());
    routerProvider().push(Path("/group_qr").with("groupId", hikersGroup));
    shot("group-qr-loading");
    server.faults().release();
    ASSERT_TRUE(sees("周末爬山小分队") && sees("保存"));
    shot("group-qr");
    // The same group again; the route's parameter alone turns the card into the refusal.
    routerProvider().push(Path("/group_qr").with("groupId", hikersGroup).with("isAllowInvite", "false"));
    ASSERT_TRUE(sees("该群不允许成员邀请加群"));
    shot("group-qr-forbidden");
}

TEST_P(Shots, GroupInfo)
{
    launchSignedIn(GetParam());
    routerProvider().push(Path("/group_info").with("id", outsideGroup));
    ASSERT_TRUE(sees("湖畔摄影同好会") && sees("发送申请"));
    shot("group-info-outside");
    click("发送申请");
    ASSERT_TRUE(sees("已发送申请，等待验证"));
    shot("group-info-applied");
    // The failure has to be set before the page is pushed, or the request could get a normal
    // answer. The page then shows its fallback texts instead of a group.
    server.faults().fail("/group/find", "群聊不存在", 500, 1);
    routerProvider().push(Path("/group_info").with("id", "404"));
    ASSERT_TRUE(sees("暂无群公告"));
    shot("group-info-failed");
    routerProvider().push(Path("/group_info").with("id", hikersGroup));
    ASSERT_TRUE(sees("发消息"));
    shot("group-info-member");
}

TEST_P(Shots, CreateGroup)
{
    launchSignedIn(GetParam());
    openCreateGroup();
    ASSERT_TRUE(sees("创建群聊名称（必填）"));
    shot("create-group");
    fill("创建群聊名称（必填）", "周五羽毛球");
    fill("输入群聊备注（选填）", "球友");
    // Holds the answer, so the form stays busy after the click; the success message can come only
    // after the release.
    server.faults().stall("/group/create", 1);
    click("创建");
    shot("create-group-busy");
    server.faults().release();
    ASSERT_TRUE(sees("群聊创建成功！"));
}

TEST_P(Shots, EditGroupInfo)
{
    server.faults().stall("/group/find", 1);
    launchSignedIn(GetParam());
    routerProvider().push(Path("/edit_group_info").with("groupId", hikersGroup));
    shot("edit-group-loading");
    server.faults().release();
    ASSERT_TRUE(sees("确认"));
    // The button can be there before the page has come to rest.
    settle();
    shot("edit-group");
}

} // namespace ondrel::test
