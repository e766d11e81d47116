/*
 * Follows friend requests from the server to the badge, the list page and the friends stream. The
 * tests apply on behalf of other users directly in the devserver's FriendRequests state, then
 * answer through the page and compare both sides. Faults on the list request show when the page
 * falls back on the list it kept from an earlier answer.
 */
#include "devserver/friend_requests.h"
#include "services/contacts/contact_badge_provider.h"
#include "services/contacts/contacts_provider.h"
#include "shared/providers/shell_providers.h"
#include "support/world_test.h"

namespace ondrel::test {
namespace {

using devserver::FriendRequests;

class Requests : public WorldTest {
protected:
    static bool isFriend(devserver::UserId user)
    {
        return std::ranges::any_of(friendsStreamProvider()->get(),
                                   [&](const FriendEntity& row) { return row.friendId == QString::number(user); });
    }

    /// On the desktop it shows in the contacts pane, as the entry row opens it.
    static void openNewFriends()
    {
        // The desktop needs the tab before the route of its pane; the narrow layout pushes a page,
        // which tests close again with pop().
        if (ResponsiveUtil::isDesktop()) {
            currentTabProvider().set(1);
            selectedContactRouteProvider().set("new_friends");
        } else {
            routerProvider().push("/new_friends");
        }
    }

    // A bare "1" may stand anywhere on the screen, so only texts that overlap the tab's area
    // count.
    static bool railShows(const QString& count)
    {
        const QRect tab = find("翎友").area;
        return std::ranges::any_of(findAll(count), [&](const Spot& spot) { return tab.intersects(spot.area); });
    }

    // Bound to the server's own state, so apply() acts at once for any user, and at() shows what
    // the server holds.
    FriendRequests& requests = server.state<FriendRequests>();
};

TEST_F(Requests, APushedRequestIsCountedUntilSeenAndThenAnswered)
{
    launchSynced();
    const qint64 older = requests.apply(me + 2, me, "我是陈默");
    WAIT_FOR(contactBadgeProvider()->friendRequestsCount == 1);
    EXPECT_TRUE(railShows("1"));
    const qint64 newer = requests.apply(me + 3, me, "");
    WAIT_FOR(contactBadgeProvider()->friendRequestsCount == 2);

    openNewFriends();
    ASSERT_TRUE(sees("我收到的(2)"));
    ASSERT_TRUE(sees("对方请求添加您为好友"));
    // One list request covers the launch, both pushes and the opening of the page.
    EXPECT_EQ(server.requestCount("/friend/request/list"), 1);
    // Seeing the list clears the count, although neither request has been answered yet.
    WAIT_FOR(contactBadgeProvider()->friendRequestsCount == 0);
    WAIT_FOR(!railShows("2") && !railShows("1"));

    // The newer request stands first.
    server.faults().fail("/friend/request/approve", "申请已过期", 500, 1);
    click("同意");
    ASSERT_TRUE(sees("操作失败：申请已过期"));
    // Status 1 is a request still waiting. The refused approval must not change it, and both rows
    // keep their button.
    EXPECT_EQ(requests.at(newer).value("status").toInt(), 1);
    EXPECT_EQ(findAll("同意").size(), 2) << "the row stays open";

    click("同意");
    ASSERT_TRUE(sees("已同意好友申请"));
    // Two buttons read alike; the id in the query proves that the click hit the newer request.
    EXPECT_EQ(server.lastRequest("/friend/request/approve").query["id"].integer(), newer);
    ASSERT_TRUE(sees("已同意"));
    WAIT_FOR(isFriend(me + 3));
    EXPECT_EQ(requests.at(older).value("status").toInt(), 1);
    EXPECT_EQ(contactBadgeProvider()->friendRequestsCount, 0);

    // Only the older request is still open, so this button can belong to no other row. Its status
    // goes from 1 to 3.
    click("拒绝");
    ASSERT_TRUE(sees("已拒绝申请"));
    EXPECT_EQ(requests.at(older).value("status").toInt(), 3);
    EXPECT_FALSE(isFriend(me + 2));
}

TEST_F(Requests, TheOpenListFollowsRequestsReceivedAndSent)
{
    // Gives the user a number by which the search below can find him.
    server.accounts().at(me + 4).profile["beautifulMark"] = "777777";
    launchSynced();
    openNewFriends();
    ASSERT_TRUE(sees("我发起的(0)"));

    // The page is already open and has to take up the request without being opened again.
    requests.apply(me + 2, me, "我是陈默");
    ASSERT_TRUE(sees("我收到的(1)"));
    ASSERT_TRUE(sees("我是陈默"));

    click("添加");
    click("添加朋友/翎群");
    fill("用户ID/靓号", "777777");
    click("搜索");
    click("加为好友");
    click("添加翎友");
    ASSERT_TRUE(sees("已发送加好友申请"));
    press(Qt::Key_Escape);
    ASSERT_TRUE(sees("我发起的(1)"));
}

TEST_F(Requests, TheKeptListShowsWhileTheServiceIsDown)
{
    requests.apply(me + 2, me, "我是陈默");
    requests.apply(me, me + 3, "你好");
    launchSynced(narrowWindow);

    // Without a kept list a failure shows itself, and a retry recovers.
    server.faults().fail("/friend/request/list", "服务不可用", 500, 1);
    openNewFriends();
    ASSERT_TRUE(sees("服务不可用"));
    click("重试");
    ASSERT_TRUE(sees("我是陈默"));
    click("我发起的(1)");
    ASSERT_TRUE(sees("撤回"));
    routerProvider().pop();

    // Without a count the fault holds for every further request, unlike the single failure above.
    server.faults().fail("/friend/request/list", "服务不可用");
    openNewFriends();
    ASSERT_TRUE(sees("我是陈默"));
    // The failed first load, the retry and this opening make three. Waiting for the third ensures
    // that the failing request has been made before the retry button is found missing.
    WAIT_FOR(server.requestCount("/friend/request/list") == 3);
    EXPECT_TRUE(seesNo("重试"));
    routerProvider().pop();

    // Of a malformed answer only the requests are read; an empty one keeps the kept list for the next time.
    const QJsonObject valid = requests.listOf(me).first().toObject();
    server.faults().answer("/friend/request/list", QJsonArray{1, "x", QJsonArray{}, valid});
    openNewFriends();
    ASSERT_TRUE(sees("我收到的(0)"));
    ASSERT_TRUE(sees("我发起的(1)"));
    ASSERT_TRUE(sees("您未收到申请"));
    routerProvider().pop();
    // An object in place of the array reads as no requests, so the page shows 0.
    server.faults().answer("/friend/request/list", QJsonObject{{"rows", 1}});
    openNewFriends();
    ASSERT_TRUE(sees("我发起的(0)"));
    routerProvider().pop();
    // This request gets no answer, so what appears can only be the kept list: still the one sent
    // request, not the emptiness shown just before.
    server.faults().stall("/friend/request/list");
    openNewFriends();
    ASSERT_TRUE(sees("我发起的(1)"));
}

} // namespace
} // namespace ondrel::test
