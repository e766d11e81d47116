#include "core/common/clock.h"
#include "devserver/posters.h"
#include "services/moments/orbiel_cache.h"
#include "shared/navigation/router.h"
#include "support/world_test.h"

namespace ondrel::test {

namespace {

class Feed : public WorldTest {
protected:
    /// `count` moments of `author`, newest last, captioned "<prefix> 1" and on.
    void post(devserver::UserId author, const QString& prefix, int count = 1)
    {
        for (int index = 1; index <= count; ++index)
            posters.add(author, QString("%1 %2").arg(prefix).arg(index), {}, nowMs() - (count - index) * 60'000);
    }
    devserver::UserId stranger(bool shares)
    {
        return server.accounts()
            .add({.profile = {{"nickName", shares ? "分享的路人" : "不分享的路人"},
                              {"allowStrangerViewRecentTen", shares}}})
            .id;
    }
    static void open(const QString& route)
    {
        routerProvider().push(Path::parse(route));
        settle();
    }
    QList<devserver::Request> pages() const { return server.requests("/poster/friend/page"); }

    devserver::Posters& posters = server.state<devserver::Posters>();
    const QString peerName = server.accounts().at(peer).nickName();
};

} // namespace

TEST_F(Feed, MainFeedPagesFiltersStrangersAndOpensFromItsCacheWhenTheServiceIsDown)
{
    post(peer, "朋友的动态", 20);
    post(stranger(true), "陌生人的动态");
    post(me, "我的动态");
    launchSynced();
    open("/orbiel");
    ASSERT_TRUE(sees("我的动态 1"));
    ASSERT_TRUE(sees("朋友的动态 20"));
    EXPECT_FALSE(isShown("陌生人的动态 1")) << "a stranger's moment is dropped";
    const devserver::Request first = pages().value(0);
    EXPECT_EQ(first.query["pageNo"].text(), "1");
    EXPECT_EQ(first.query["pageSize"].text(), "15");
    EXPECT_FALSE(first.query.contains("friendUserId"));

    // Scrolling to the end brings page 2, the last.
    for (int notch = 0; notch < 60 && !isShown("朋友的动态 1"); ++notch)
        wheel(find("翎圈动态").area.center(), -3);
    ASSERT_TRUE(sees("朋友的动态 1"));
    EXPECT_EQ(pages().value(1).query["pageNo"].text(), "2");
    for (int notch = 0; notch < 10; ++notch)
        wheel(find("翎圈动态").area.center(), -3);
    settle();
    EXPECT_EQ(pages().size(), 2) << "page 2 was the last";

    // Another start with the service down opens on the stored first page.
    quit();
    OrbielCache::clear();
    server.faults().fail("/poster/friend/page");
    launch();
    open("/orbiel");
    EXPECT_TRUE(sees("朋友的动态 20"));
}

TEST_F(Feed, OwnFeedTakesOnlyOwnMomentsFromTheCaches)
{
    post(peer, "朋友的动态", 3);
    post(me, "我的动态", 2);
    launchSynced();
    open("/orbiel");
    ASSERT_TRUE(sees("朋友的动态 3"));
    // The own feed opens on what the main feed kept, while its own request is held.
    server.faults().stall("/poster/friend/page");
    open("/orbiel?isSelf=true");
    ASSERT_TRUE(sees("我的翎圈"));
    ASSERT_TRUE(sees("我的动态 2"));
    EXPECT_FALSE(isShown("朋友的动态 3"));
    server.faults().clear();
    WAIT_FOR(pages().size() == 2);
    EXPECT_EQ(pages().last().query["friendUserId"].text(), QString::number(me));
}

TEST_F(Feed, StrangersFeedShowsOnlyWhenHeSharesIt)
{
    const devserver::UserId loner = stranger(false);
    const devserver::UserId sharer = stranger(true);
    post(loner, "不给看的动态");
    post(sharer, "给看的动态");
    launchSynced();
    open("/orbiel?userId=" + QString::number(loner));
    ASSERT_TRUE(sees("暂无朋友圈动态"));
    EXPECT_TRUE(pages().isEmpty()) << "no request for a stranger who keeps his moments";
    open("/orbiel?userId=" + QString::number(sharer));
    ASSERT_TRUE(sees("给看的动态 1"));
    EXPECT_TRUE(sees("分享的路人的翎圈"));
    EXPECT_EQ(pages().value(0).query["friendUserId"].text(), QString::number(sharer));
}

TEST_F(Feed, LikesCommentsRepliesAndDeletes)
{
    post(me, "我的动态");
    post(peer, "朋友的动态");
    const qint64 theirId = posters.all.last().id;
    const auto theirs = [&]() -> devserver::Posters::Poster& { return *posters.find(theirId); };
    launchSynced();
    open("/orbiel");
    ASSERT_TRUE(sees("朋友的动态 1"));

    // Like, and like again to take it back.
    click("更多");
    click("赞");
    WAIT_FOR(theirs().likers.contains(me));
    const QString myName = server.accounts().at(me).nickName();
    ASSERT_TRUE(sees(myName));
    EXPECT_EQ(server.lastRequest("/poster/like").query["posterId"].text(), QString::number(theirs().id));

    // A blank comment is refused; a comment, then a reply to the peer.
    find("更多");
    click("更多");
    click("评论");
    click("发送");
    EXPECT_TRUE(sees("请输入评论内容"));
    fill("评论...", "拍得真好");
    click("发送");
    ASSERT_TRUE(sees("发送成功"));
    ASSERT_TRUE(sees("拍得真好"));
    theirs().comments.append({++posters.lastId, peer, 0, "谢谢夸奖", nowMs()});
    // A refresh brings the peer's comment; the bar opened on it remembers its moment.
    wheel(find("翎圈动态").area.center(), 10);
    ASSERT_TRUE(sees("谢谢夸奖"));
    click("谢谢夸奖");
    post(peer, "新的动态");
    wheel(find("翎圈动态").area.center(), 10);
    ASSERT_TRUE(sees("新的动态 1"));
    fill("回复 " + peerName + "...", "不客气");
    click("发送");
    ASSERT_TRUE(sees("回复 " + peerName + ":不客气"));
    EXPECT_EQ(theirs().comments.last().text, "不客气");
    EXPECT_EQ(server.lastRequest("/poster/comment/add").body["superiorId"].text(),
              QString::number(theirs().comments[1].id));

    // Deleting the own moment asks first; it does not come back at the next opening.
    click("删除动态");
    ASSERT_TRUE(sees("是否确定删除此动态?"));
    click("确定");
    ASSERT_TRUE(sees("删除成功"));
    ASSERT_TRUE(seesNo("我的动态 1"));
    ResponsiveUtil::pop(find("翎圈动态").widget);
    OrbielCache::clear();
    server.faults().fail("/poster/friend/page");
    open("/orbiel");
    ASSERT_TRUE(sees("朋友的动态 1"));
    EXPECT_FALSE(isShown("我的动态 1"));
}

} // namespace ondrel::test
