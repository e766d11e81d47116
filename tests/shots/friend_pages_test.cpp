/*
 * Takes pictures of the pages around a friend: group and remark in the chat settings, the
 * management of friend groups, and the choice of a contact card to send. Where a page sits depends
 * on the layout, so the desktop selects a session and uses its pane while the narrow window pushes
 * routes.
 */
#include "devserver/world/world.h"
#include "shared/navigation/menu.h"
#include "shared/providers/shell_providers.h"
#include "shots/shots.h"

namespace ondrel::test {

namespace {

using devserver::demo::me;

/// The settings of the chat with 陈默, where the layout puts them.
void openChatSettings()
{
    if (!ResponsiveUtil::isDesktop()) {
        routerProvider().push(Path("/chat_settings").with("friendId", me + 2));
        return;
    }
    selectedSessionIdProvider().set(devserver::World::chatOf(me, me + 2));
    click("更多");
}

} // namespace

TEST_P(Shots, FriendPages)
{
    launchSignedIn(GetParam());
    openChatSettings();
    click("设置好友分组");
    ASSERT_TRUE(sees("默认分组 (无分组)") && sees("当前分组"));
    shot("friend-group-select");
    click("返回");
    click("修改备注");
    ASSERT_TRUE(sees("请输入备注"));
    // The emoji takes two UTF-16 units in a QString, so this remark has 5 units but 4 characters,
    // which tells apart the ways of counting its length.
    type("阿默 😀");
    shot("edit-remark");
    click("返回");

    routerProvider().push(Path("/friend_group_manage").with("groupId", 1));
    ASSERT_TRUE(sees("管理分组: 同事") && sees("移除"));
    shot("friend-group-manage");
    click("添加成员");
    click("唐果");
    click("夏天");
    // The count in the button follows the two friends ticked above.
    ASSERT_TRUE(sees("确认添加 (2)"));
    shot("friend-group-add");
    routerProvider().push(Path("/friend_group_manage").with("groupId", 3));
    ASSERT_TRUE(sees("该分组下暂无成员*"));
    shot("friend-group-empty");
    // Opened directly with entries that do nothing, as just its look matters here.
    showActionSheet(mainWindow(), {{"管理分组"}, {"删除分组", {}, {}, true}}, "分组: 同事");
    shot("friend-group-options");
}

TEST_P(Shots, FriendSelector)
{
    launchSignedIn(GetParam());
    if (ResponsiveUtil::isDesktop()) {
        selectedSessionIdProvider().set(devserver::World::chatOf(me, me + 1));
        click("发送名片");
    } else {
        routerProvider().push(Path("/chat").with("id", devserver::World::chatOf(me, me + 1)));
        click("更多功能");
        click("名片");
    }
    ASSERT_TRUE(sees("选择联系人名片") && sees("夏天"));
    shot("friend-selector");
    fill("搜索朋友昵称", "没有这个人");
    ASSERT_TRUE(sees("未找到相关联系人"));
    shot("friend-selector-empty");
}

} // namespace ondrel::test
