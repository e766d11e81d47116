/*
 * Photographs a friend's settings, the same page for a stranger, and the blacklist. The tests
 * first wait for a known group on the main page and then open the route through ResponsiveUtil,
 * which suits it to the window.
 */
#include "devserver/demo/demo.h"
#include "shots/shots.h"

namespace ondrel::test {

namespace {

using devserver::demo::me;

void openWhereTheLayoutWants(const Path& route)
{
    ResponsiveUtil::push(mainWindow(), route);
}

} // namespace

TEST_P(Shots, UserSettings)
{
    launchSignedIn(GetParam());
    ASSERT_TRUE(sees("产品设计组"));
    openWhereTheLayoutWants(Path("/user_settings").with("friendId", devserver::demo::zhou));
    ASSERT_TRUE(sees("删除翎友") && sees("ID:  886886"));
    shot("user-settings");
    click("删除翎友");
    ASSERT_TRUE(sees("是否同时从会话列表移除"));
    shot("user-settings-delete");
    // Closes the dialog without deleting the friend, whom the next step still needs.
    click("取消");
    click("清空聊天记录");
    ASSERT_TRUE(sees("确定清空与该联系人的全部聊天记录吗？该操作不可撤销。"));
    shot("user-settings-clear");
}

TEST_P(Shots, UserSettingsOfAStranger)
{
    // The account is added to the server but never befriended, so the page offers to add it as a
    // friend.
    const devserver::UserId stranger = server.accounts().add({.profile = {{"nickName", "路过的旅人"}}}).id;
    // In place before the launch, and so before the page can ask.
    server.faults().stall("/friend/find", 1);
    launchSignedIn(GetParam());
    ASSERT_TRUE(sees("产品设计组"));
    openWhereTheLayoutWants(Path("/user_settings").with("friendId", stranger));
    ASSERT_TRUE(sees("用户设置"));
    shot("user-settings-loading");
    server.faults().release();
    ASSERT_TRUE(sees("加为好友") && sees("路过的旅人"));
    shot("user-settings-stranger");
}

TEST_P(Shots, Blacklist)
{
    launchSignedIn(GetParam());
    ASSERT_TRUE(sees("产品设计组"));
    openWhereTheLayoutWants(Path("/blacklist"));
    ASSERT_TRUE(sees("骚扰电话") && sees("推销员小王"));
    shot("blacklist");
    fill("搜索", "没有这个人");
    ASSERT_TRUE(sees("暂无黑名单"));
    shot("blacklist-empty");
}

} // namespace ondrel::test
