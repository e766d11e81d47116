/*
 * Takes pictures of friend requests and of the search for new friends. Faults set on the test
 * server hold back, refuse or replace its answers, which brings up the loading, error and
 * many-hits states on demand. The helpers hide the layouts' different ways to the same page.
 */
#include "devserver/demo/demo.h"
#include "shared/providers/shell_providers.h"
#include "shots/shots.h"

namespace ondrel::test {

namespace {

// On the desktop the page is a pane of the contacts tab, so tab and route are set; elsewhere it is
// a page of its own.
void openNewFriends()
{
    if (ResponsiveUtil::isDesktop()) {
        currentTabProvider().set(1);
        selectedContactRouteProvider().set("new_friends");
    } else {
        routerProvider().push("/new_friends");
    }
}

/// As the conversation list's add menu opens it.
void openAddFriend()
{
    click("添加");
    click("添加朋友/翎群");
}

} // namespace

TEST_P(Shots, NewFriends)
{
    // Set before the launch, so that a request sent during startup is held too. The count reads 0
    // until the release lets the answer through.
    server.faults().stall("/friend/request/list", 1);
    launchSignedIn(GetParam());
    openNewFriends();
    ASSERT_TRUE(sees("我收到的(0)"));
    shot("new-friends-loading");
    server.faults().release();
    ASSERT_TRUE(sees("我是你的大学同学何以宁"));
    shot("new-friends");
    click("我发起的(2)");
    ASSERT_TRUE(sees("撤回"));
    shot("new-friends-sent");
}

TEST_P(Shots, NewFriendsFailed)
{
    server.faults().fail("/friend/request/list", "网络连接异常，请检查网络设置");
    launchSignedIn(GetParam());
    openNewFriends();
    ASSERT_TRUE(sees("重试"));
    shot("new-friends-error");
}

TEST_P(Shots, AddFriend)
{
    launchSignedIn(GetParam());
    ASSERT_TRUE(sees("产品设计组"));
    openAddFriend();
    ASSERT_TRUE(sees("搜索用户ID或靓号添加翎友/群"));
    shot("add-friend");
    // The service finds one number at a time; a few answers at once show every mark.
    QJsonArray hits;
    for (const devserver::UserId id : {10101LL, 10106LL, 10107LL, 10108LL, devserver::demo::me + 4}) {
        // A copy, so adding the id leaves the server's own account as it was.
        QJsonObject user = server.accounts().at(id).profile;
        user["id"] = id;
        hits.append(QJsonObject{{"type", 1}, {"user", user}});
    }
    hits.append(QJsonObject{{"type", 2}, {"group", QJsonObject{{"id", 20001}, {"showGroupName", "周末爬山小分队"}}}});
    // The hits are returned whatever is searched for, so the number typed below need not belong to
    // any of them.
    server.faults().answer("/user/searchList", hits, 1);
    fill("用户ID/靓号", "966966");
    click("搜索");
    ASSERT_TRUE(sees("何以宁"));
    shot("add-friend-hits");
    click("加为好友");
    ASSERT_TRUE(sees("加翎友验证消息"));
    shot("add-friend-card");
}

TEST_P(Shots, AddFriendNotFound)
{
    launchSignedIn(GetParam());
    ASSERT_TRUE(sees("产品设计组"));
    openAddFriend();
    fill("用户ID/靓号", "123");
    click("搜索");
    // The message quotes the search text, so it changes with the number typed above.
    ASSERT_TRUE(sees("未搜索到与'123'相关的用户/群聊"));
    shot("add-friend-none");
}

} // namespace ondrel::test
