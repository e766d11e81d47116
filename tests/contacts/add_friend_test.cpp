/*
 * Looks for users and groups on the add-friend page, applies for a friendship and recalls it,
 * comparing the page with the requests and the application list on the server. The page is reached
 * through the contacts menu, by its bare route, or by a route with a userId that skips the search.
 * Faults are set before the step that meets them, and most last for one request.
 */
#include "devserver/friend_requests.h"
#include "services/contacts/contacts_provider.h"
#include "support/world_test.h"

namespace ondrel::test {
namespace {

using devserver::FriendRequests;

class AddFriend : public WorldTest {
protected:
    AddFriend()
    {
        // Gives one user a number that differs from the id, so a hit on it cannot be a match by
        // id.
        server.accounts().at(me + 4).profile["beautifulMark"] = "777777";
        server.accounts().at(me + 4).profile["isBfType"] = 1;
    }

    static void search(const QString& keyword)
    {
        fill("用户ID/靓号", keyword);
        click("搜索");
    }

    // The server's own list, which shows whether an application really exists there, whatever the
    // page says.
    FriendRequests& requests = server.state<FriendRequests>();
};

TEST_F(AddFriend, FindsAUserAppliesAndRecalls)
{
    launchSynced();
    click("添加");
    click("添加朋友/翎群");
    ASSERT_TRUE(sees("搜索用户ID或靓号添加翎友/群"));

    search("13800000001");
    ASSERT_TRUE(sees("未搜索到与'13800000001'相关的用户/群聊")) << "the searcher never finds himself";
    EXPECT_EQ(server.lastRequest("/user/searchList").query["userId"].text(), "10001");

    search("777777");
    ASSERT_TRUE(sees("周子航"));
    ASSERT_TRUE(sees("ID: 777777"));
    click("加为好友");
    ASSERT_TRUE(sees("加翎友验证消息"));
    EXPECT_EQ(textOf("请输入验证内容"), "你好");
    click("添加翎友");
    ASSERT_TRUE(sees("已发送加好友申请"));
    const devserver::Request applied = server.lastRequest("/friend/request/apply");
    EXPECT_TRUE(applied.wasEnciphered);
    // Compares the whole body, so an extra or absent field fails too. The source is 1 when the
    // user was found by searching.
    EXPECT_EQ(applied.body.value(), Json::parse(R"({"friendId": 10005, "remark": "你好", "source": 1})").value());
    ASSERT_TRUE(sees("等待对方验证"));
    EXPECT_EQ(textOf("用户ID/靓号"), "777777");
    press(Qt::Key_Escape);
    settle();

    routerProvider().push("/new_friends");
    click("我发起的(1)");
    ASSERT_TRUE(sees("你好"));
    // Read before the recall, which empties the list.
    const qint64 id = requests.listOf(me).first()["id"].toInteger();
    click("撤回");
    ASSERT_TRUE(sees("已撤回好友申请"));
    ASSERT_TRUE(sees("我发起的(0)"));
    EXPECT_TRUE(requests.listOf(me).isEmpty());
    EXPECT_EQ(server.lastRequest("/friend/request/recall").query["id"].integer(), id);
}

TEST_F(AddFriend, KnowsFriendsBeyondTheLoadedWindowAndGroupsJoined)
{
    world.createGroup("读书会", peer, {me}, 30001);
    launchSynced(narrowWindow);
    // With a window of no friends the loaded list cannot answer, so "已添加" has to come from a
    // lookup beyond it.
    friendLimitProvider().set(0);
    routerProvider().push("/add_friend");
    search("10002");
    ASSERT_TRUE(sees("已添加"));
    search("30001");
    ASSERT_TRUE(sees("已加入"));

    // A group is opened by its id, which the row shows without its prefix.
    server.faults().answer(
        "/user/searchList",
        Json::parse(R"([{"type": 2, "group": {"groupId": "group_a&b", "name": "外面的群"}}])").value());
    search("a&b");
    ASSERT_TRUE(sees("ID: a&b"));
    click("加入群聊");
    settle();
    // The route takes the full id with its prefix, and its "&" is encoded, or the id would end at
    // "group_a".
    EXPECT_EQ(routerProvider().location().toString(), "/group_info?id=group_a%26b");
}

TEST_F(AddFriend, AMalformedOrFailedSearchFindsNothingAndKeepsTheKeyword)
{
    launchSynced(narrowWindow);
    routerProvider().push("/add_friend");
    // An object and a bare string, where a list is expected: both count as nothing found.
    for (const QJsonValue& answer : {QJsonValue(QJsonObject{{"rows", 1}}), QJsonValue("x")}) {
        server.faults().answer("/user/searchList", answer, 1);
        search("42");
        ASSERT_TRUE(sees("未搜索到与'42'相关的用户/群聊"));
    }
    server.faults().fail("/user/searchList", "搜索太频繁", 500, 1);
    // The search uses the keyword without its outer spaces, while the field keeps what was typed.
    search(" 42 ");
    ASSERT_TRUE(sees("搜索太频繁"));
    ASSERT_TRUE(sees("未搜索到与'42'相关的用户/群聊"));
    EXPECT_EQ(textOf("用户ID/靓号"), " 42 ");
    fill("用户ID/靓号", "  ");
    ASSERT_TRUE(sees("搜索用户ID或靓号添加翎友/群"));
}

TEST_F(AddFriend, OpenedForAUserItSendsTheSourceAndCloses)
{
    launchSynced(narrowWindow);
    // A userId opens the application form at once, and the given source 4 is sent in place of the
    // 1 used after a search.
    routerProvider().push(Path("/add_friend").with("userId", me + 5).with("source", 4));
    ASSERT_TRUE(sees("许知意"));
    fill("请输入验证内容", "  我们在群里见过  ");
    click("添加翎友");
    ASSERT_TRUE(sees("已发送加好友申请"));
    WAIT_FOR(location() == "/");
    EXPECT_EQ(server.lastRequest("/friend/request/apply").body["remark"].text(), "我们在群里见过");
    EXPECT_EQ(server.lastRequest("/friend/request/apply").body["source"].integer(), 4);

    server.faults().fail("/user/find", "用户不存在", 500, 1);
    // The slash must stay inside one segment of the request path. After the failed lookup the page
    // falls back to an empty search.
    routerProvider().push(Path("/add_friend").with("userId", "9/9"));
    ASSERT_TRUE(sees("获取用户信息失败: 用户不存在"));
    ASSERT_TRUE(sees("搜索用户ID或靓号添加翎友/群"));
    EXPECT_EQ(server.lastRequest("/user/find").path, "/user/find/9%2F9");
}

TEST_F(AddFriend, TheSearchFieldTakesTheKeysAsThePageOpens)
{
    launchSynced();
    click("添加");
    click("添加朋友/翎群");
    // The keys go to the window without a click on the field, so this works only if the field has
    // the focus on opening.
    type("777777");
    EXPECT_EQ(textOf("用户ID/靓号"), "777777");
    click("搜索");
    ASSERT_TRUE(sees("周子航"));
}

} // namespace
} // namespace ondrel::test
