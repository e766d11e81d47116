/*
 * Photographs the pages for managing friends and groups in bulk, with rows ticked, with a
 * confirmation open and with a search that finds nothing. No deletion is confirmed, so the
 * demonstration data stays whole.
 */
#include "services/contacts/contacts_provider.h"
#include "shots/shots.h"

namespace ondrel::test {

namespace {

/// The pages read the store once as they open: after the first synchronisation of the friends and the groups.
bool synced()
{
    // Lower bounds and not exact counts: further friends or groups in the demonstration data do no
    // harm, but fewer than 8 or 6 would keep the tests waiting.
    return friendsStreamProvider().get().get().size() >= 8 && groupSummariesStreamProvider().get().get().size() >= 6;
}

} // namespace

TEST_P(Shots, ManageFriends)
{
    launchSignedIn(GetParam());
    WAIT_FOR(synced());
    ResponsiveUtil::push(mainWindow(), "/manage_friends");
    ASSERT_TRUE(sees("管理所有好友") && sees("苏晚晴") && sees("夏天"));
    click("苏晚晴");
    click("夏天");
    shot("manage-friends");
    click("全选");
    // The button's changed label shows that the whole list is now ticked.
    ASSERT_TRUE(sees("取消全选"));
    click("删除好友");
    ASSERT_TRUE(sees("确定删除"));
    shot("manage-friends-confirm");
    // The dialog has to go before the search field can be used.
    click("取消");
    fill("搜索好友", "没有这个人");
    ASSERT_TRUE(sees("暂无好友"));
    shot("manage-friends-empty");
}

TEST_P(Shots, ManageGroups)
{
    launchSignedIn(GetParam());
    WAIT_FOR(synced());
    ResponsiveUtil::push(mainWindow(), "/manage_groups");
    ASSERT_TRUE(sees("我加入的群聊 (*)") && sees("产品设计组"));
    click("产品设计组");
    shot("manage-groups");
    click("我创建的群聊 (*)");
    ASSERT_TRUE(sees("周末爬山小分队") && sees("群主"));
    shot("manage-groups-created");
    fill("搜索群聊", "没有这个群");
    // The empty text is the one of the created groups, as the search runs with that tab open.
    ASSERT_TRUE(sees("暂无创建的群聊"));
    shot("manage-groups-empty");
}

TEST_P(Shots, BatchManage)
{
    launchSignedIn(GetParam());
    ResponsiveUtil::push(mainWindow(), "/batch_manage");
    ASSERT_TRUE(sees("批量管理") && sees("周末爬山小分队"));
    click("周末爬山小分队");
    ASSERT_TRUE(sees("已选 1 项"));
    shot("batch-manage");
    click("删除好友");
    ASSERT_TRUE(sees("批量删除") && sees("苏晚晴"));
    click("苏晚晴");
    shot("batch-manage-friends");
}

} // namespace ondrel::test
