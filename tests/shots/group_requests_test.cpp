/*
 * Takes pictures of applications and invitations to groups, of group notices and of a pinned
 * message. The applications test walks through the tabs in order, and a text known from the demo
 * data shows that a tab has loaded before its picture is taken. Counts in the tab labels, such as
 * the 2 in 群邀请(2), come from that data and change with it.
 */
#include "devserver/demo/demo.h"
#include "devserver/world/world.h"
#include "shared/providers/shell_providers.h"
#include "shots/shots.h"

namespace ondrel::test {

namespace {

// The desktop shows the page inside the contacts tab, so the tab is chosen along with the route;
// the narrow window pushes it.
void openApplications()
{
    if (ResponsiveUtil::isDesktop()) {
        currentTabProvider().set(1);
        selectedContactRouteProvider().set("group_applications");
    } else {
        routerProvider().push(Path("/group_applications"));
    }
}

// Finds the id by the group's name, as the demo data gives no constant for it here; 0 if no group
// has that name.
qint64 ridersGroup(devserver::Server& server)
{
    for (const auto& [id, group] : server.state<devserver::World>().groups())
        if (group.fields.value("name").toString() == u"城市骑行俱乐部")
            return id;
    return 0;
}

} // namespace

TEST_P(Shots, GroupApplications)
{
    server.faults().stall("/group/request/page", 2);
    launchSignedIn(GetParam());
    openApplications();
    ASSERT_TRUE(sees("群申请/邀请"));
    shot("group-applications-loading");
    server.faults().release();
    ASSERT_TRUE(sees("朋友推荐来的，想一起骑车"));
    shot("group-applications");
    click("发出申请(1)");
    ASSERT_TRUE(sees("想跟大家学习拍照"));
    shot("group-applications-sent");
    click("群邀请(2)");
    click("待审核(1)");
    ASSERT_TRUE(sees("城市骑行俱乐部"));
    shot("group-applications-review");
    click("我收到");
    ASSERT_TRUE(sees("甜品研究所"));
    shot("group-applications-invited");
    click("我发起");
    ASSERT_TRUE(sees("暂无发起的邀请"));
    shot("group-applications-empty");
}

TEST_P(Shots, GroupNotices)
{
    launchSignedIn(GetParam());
    ASSERT_TRUE(sees("产品设计组"));
    routerProvider().push(Path("/group_notice_list").with("groupId", devserver::demo::hikersGroup));
    ASSERT_TRUE(sees("装备清单：登山鞋、雨衣、头灯、充电宝，午饭各自准备。"));
    shot("group-notices");
    click("发布公告");
    ASSERT_TRUE(sees("发布群公告"));
    shot("group-notice-publish");
}

TEST_P(Shots, GroupNoticesEmptyAndFailed)
{
    // The path is the route's pattern with its placeholder, so it covers the notices of any group,
    // including the one opened below.
    server.faults().fail("/group/notice/list/{id}", "网络连接异常，请检查网络设置");
    launchSignedIn(GetParam());
    ASSERT_TRUE(sees("产品设计组"));
    routerProvider().push(Path("/group_notice_list").with("groupId", "12345"));
    ASSERT_TRUE(sees("重试"));
    shot("group-notices-error");
}

TEST_P(Shots, GroupTopMessage)
{
    launchSignedIn(GetParam());
    ASSERT_TRUE(sees("产品设计组"));
    routerProvider().push(Path("/group_top_message").with("groupId", ridersGroup(server)));
    ASSERT_TRUE(sees("置顶详情"));
    // The title alone could be there before the message; the sender's name shows that the content
    // has arrived.
    ASSERT_TRUE(sees("陈默"));
    shot("group-top-message");
}

} // namespace ondrel::test
