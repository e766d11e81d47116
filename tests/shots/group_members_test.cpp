/*
 * Takes pictures of a group's member list, its member actions and its admin pages, all for the
 * hikers' demo group. The list is shown loading, filtered, with no match and failed, and the
 * actions lead on to choosing members to mute or invite.
 */
#include "devserver/demo/demo.h"
#include "shots/shots.h"

namespace ondrel::test {

namespace {

// Text, because it goes into routes and into the server paths that are stalled or failed.
const QString hikers = QString::number(devserver::demo::hikersGroup);

void open(const char* route)
{
    ResponsiveUtil::push(mainWindow(), Path(route).with("groupId", hikers));
}

} // namespace

TEST_P(Shots, GroupMembers)
{
    launchSignedIn(GetParam());
    // The path names this group, so requests for the members of others still get through.
    server.faults().stall("/group/members/" + hikers);
    open("/group_members");
    WAIT_FOR(server.faults().stalledCount() > 0);
    shot("group-members-loading");
    server.faults().release();
    ASSERT_TRUE(sees("群聊成员 (6)") && sees("群主"));
    shot("group-members");
    fill("搜索成员名字", "没有这个人");
    ASSERT_TRUE(sees("未找到相关成员"));
    shot("group-members-empty");
    // An empty search brings the full list back before the actions are opened.
    fill("搜索成员名字", "");
    click("群成员管理");
    ASSERT_TRUE(sees("解除成员禁言"));
    shot("group-members-actions");
    click("禁言成员");
    ASSERT_TRUE(sees("禁言成员") && sees("苏晚晴"));
    click("苏晚晴");
    click("陈默");
    shot("group-member-select");
    // Leaves the selection without confirming it, so nobody is muted and the group still has its 6
    // members.
    ResponsiveUtil::pop(find("搜索").widget);
    settle();
    ASSERT_TRUE(sees("群聊成员 (6)"));
    click("群成员管理");
    click("邀请新成员");
    ASSERT_TRUE(sees("邀请成员"));
    fill("搜索", "许");
    ASSERT_TRUE(sees("许知意"));
    click("许知意");
    shot("group-member-invite");
}

TEST_P(Shots, GroupManagement)
{
    launchSignedIn(GetParam());
    open("/group_admin");
    ASSERT_TRUE(sees("群功能设置") && sees("全员禁言"));
    shot("group-admin");
    open("/group_admins");
    ASSERT_TRUE(sees("群管理员") && sees("管理员 (*)"));
    shot("group-admins");
}

TEST_P(Shots, GroupMembersFailed)
{
    server.faults().fail("/group/members/" + hikers, "服务器开小差了");
    server.faults().fail("/group/find/" + hikers, "服务器开小差了");
    launchSignedIn(GetParam());
    open("/group_members");
    ASSERT_TRUE(sees("加载群成员失败: 服务器开小差了"));
    shot("group-members-failed");
}

} // namespace ondrel::test
