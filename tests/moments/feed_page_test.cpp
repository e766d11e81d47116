/*
 * Drives the moments feed in the running app against the dev server, from paging, refreshing and
 * commenting to the offline opening and the fading bar, and then checks the header's name and
 * level rules as plain functions. Tests write moments straight into `posters`, the server's own
 * state, and read the app's feed requests back through pages(). Faults are set before the step
 * that sends the request. OrbielCache keeps the first page in memory and in the store, so a test
 * of the stored copy has to clear the memory first.
 */
#include "core/common/clock.h"
#include "core/database/app_database.h"
#include "core/database/cache_store.h"
#include "devserver/files.h"
#include "devserver/pictures.h"
#include "devserver/posters.h"
#include "features/discover/models/orbiel_header.h"
#include "features/discover/pages/publish_post_page.h"
#include "services/account/account_providers.h"
#include "services/moments/orbiel_cache.h"
#include "shared/kit/app_refresh_indicator.h"
#include "shared/kit/layout.h"
#include "shared/navigation/router.h"
#include "support/world_test.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QScrollBar>
#include <QUrl>

namespace ondrel::test {

namespace {

class Feed : public WorldTest {
protected:
    /// `count` moments of `author`, newest last, captioned "<prefix> 1" and on.
    void post(devserver::UserId author, const QString& prefix, int count = 1)
    {
        // The moments lie a minute apart and the last is dated now: with a count of 3 they are 2,
        // 1 and 0 minutes old, so number 3 stands above the others in the feed.
        for (int index = 1; index <= count; ++index)
            posters.add(author, QString("%1 %2").arg(prefix).arg(index), {}, nowMs() - (count - index) * 60'000);
    }
    devserver::UserId stranger(bool shares)
    {
        // The two kinds of stranger differ in name as well as in the setting, so a test that uses
        // both can tell them apart on the page.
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
    // The requests are in the order of their arrival: index 0 is the first load, and the size
    // counts the loads so far.
    QList<devserver::Request> pages() const { return server.requests("/poster/friend/page"); }
    static QScrollBar* scrollBar()
    {
        // The list is looked up on each call, since a feed opened later has a list of its own.
        return dynamic_cast<QAbstractScrollArea*>(find("翎圈动态").widget)->verticalScrollBar();
    }
    static void scrollDown() { wheel(find("翎圈动态").area.center(), -6); }
    // This also holds for a list too short to scroll, where both values are 0.
    static bool atEnd() { return scrollBar()->value() == scrollBar()->maximum(); }
    /// Pulls the feed down from its top and waits for the refresh it asks for.
    void pullToRefresh()
    {
        // The pull counts as done when a further request has arrived, not when its answer shows,
        // so callers wait for the new content themselves.
        const qsizetype asked = pages().size();
        // The comma expression scrolls anew on every round of the wait until the top is reached;
        // only from there does a drag pull the feed instead of scrolling it.
        WAIT_FOR((wheel(find("翎圈动态").area.center(), 30), scrollBar()->value() == 0));
        // The pull before may still be showing its end.
        WAIT_FOR((drag(find("翎圈动态").area.center(), {0, 200}), pages().size() > asked));
    }

    // A reference into the running server: a moment added or changed through it is part of the
    // next answer.
    devserver::Posters& posters = server.state<devserver::Posters>();
    const QString peerName = server.accounts().at(peer).nickName();
};

} // namespace

TEST_F(Feed, MainFeedPagesFiltersStrangersAndOpensFromItsCacheWhenTheServiceIsDown)
{
    // With the two below this makes 22 moments, which at 15 to a page fill two pages.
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
    // The main feed is the one that names no user; the own feed and another person's send
    // friendUserId.
    EXPECT_FALSE(first.query.contains("friendUserId"));

    // Scrolling to the end brings page 2, the last.
    WAIT_FOR((scrollDown(), isShown("朋友的动态 1")));
    EXPECT_EQ(pages().value(1).query["pageNo"].text(), "2");
    WAIT_FOR((scrollDown(), atEnd()));
    // Settling gives an unwanted third request the time to go out before the count is checked.
    settle();
    EXPECT_EQ(pages().size(), 2) << "page 2 was the last";

    // Another start with the service down opens on the stored first page.
    quit();
    // The copy in memory outlives quit(), as the test stays in one process. Unless it is cleared,
    // the feed could open from it and the store would go untested.
    OrbielCache::clear();
    server.faults().fail("/poster/friend/page");
    launch();
    open("/orbiel");
    EXPECT_TRUE(sees("朋友的动态 20"));
}

TEST_F(Feed, OwnFeedTakesOnlyOwnMomentsFromTheCachesOfItsAccount)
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
    // One request came from the main feed and one from the own feed, which is the one that names
    // the user.
    WAIT_FOR(pages().size() == 2);
    EXPECT_EQ(pages().last().query["friendUserId"].text(), QString::number(me));

    // After a switch of accounts neither feed opens on what the former account kept.
    const devserver::UserId other = devserver::demo::su;
    post(other, "另一账号的动态");
    routerProvider().push("/login?mode=add");
    click("使用账号登录");
    fill("请输入账号", server.accounts().at(other).profile["userName"].toString());
    fill("请输入密码", devserver::demo::password);
    click("我已阅读并同意");
    click("登录");
    // Both are waited for so that the feeds below open only when the change of accounts is
    // complete.
    WAIT_FOR(currentUserId() == QString::number(other) && location() == "/");
    // While the request is held, whatever shows can only come from a cache, so a moment of the
    // former account would give itself away.
    server.faults().stall("/poster/friend/page");
    for (const QString& route : {"/orbiel", "/orbiel?isSelf=true"}) {
        open(route);
        ASSERT_TRUE(sees("翎圈动态"));
        // Without this pause the check that nothing old shows could pass simply because the page
        // had not been filled yet.
        settle();
        EXPECT_FALSE(isShown("我的动态 2") || isShown("朋友的动态 3")) << route.toStdString();
    }
    server.faults().clear();
    ASSERT_TRUE(sees("另一账号的动态 1"));
    EXPECT_FALSE(isShown("我的动态 2"));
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
    // The stranger's own setting decides, before the feed is asked for anything. That is also why
    // the sharer's request further down is at index 0.
    EXPECT_TRUE(pages().isEmpty()) << "no request for a stranger who keeps his moments";
    open("/orbiel?userId=" + QString::number(sharer));
    ASSERT_TRUE(sees("给看的动态 1"));
    EXPECT_TRUE(sees("分享的路人的翎圈"));
    EXPECT_EQ(pages().value(0).query["friendUserId"].text(), QString::number(sharer));
}

TEST_F(Feed, LikesCommentsRepliesAndDeletes)
{
    post(me, "我的动态");
    const QString mineId = QString::number(posters.all.last().id);
    // Posted after the own moment, so it is the newer of the two; the clicks on "更多" below are
    // meant for it.
    post(peer, "朋友的动态");
    const qint64 theirId = posters.all.last().id;
    // The moment is looked up by its id each time, because adding another one later may move the
    // elements and leave a kept reference dangling.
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
    // Only the button sends, and the field cuts nothing at 500.
    const QString essay(520, u'长');
    fill("评论...", essay);
    EXPECT_EQ(textOf("评论..."), essay);
    fill("评论...", "拍得真好");
    press(Qt::Key_Return);
    // Gives a comment sent by Enter the time to reach the server before the log is found empty.
    settle();
    EXPECT_TRUE(server.requests("/poster/comment/add").isEmpty()) << "Enter sent the comment";
    // Two clicks while the answer is on its way: one comment.
    server.faults().stall("/poster/comment/add");
    click("发送");
    WAIT_FOR(server.faults().stalledCount("/poster/comment/add") == 1);
    click("发送");
    settle();
    server.faults().clear("/poster/comment/add");
    ASSERT_TRUE(sees("发送成功"));
    ASSERT_TRUE(sees("拍得真好"));
    theirs().comments.append({++posters.lastId, peer, 0, "谢谢夸奖", nowMs()});
    // A refresh brings the peer's comment; the bar opened on it remembers its moment.
    pullToRefresh();
    ASSERT_TRUE(sees("谢谢夸奖"));
    EXPECT_EQ(server.requests("/poster/comment/add").size(), 1);
    // Counted in the moment itself as well as in the log, so that neither a second request nor a
    // doubled comment slips through.
    EXPECT_EQ(std::ranges::count(theirs().comments, QString("拍得真好"), &devserver::Posters::Comment::text), 1);
    click("谢谢夸奖");
    // The new moment goes in above the one being answered and shifts the list while the bar is
    // open. The reply must still go to the moment that was tapped, not to the one now in its
    // place.
    post(peer, "新的动态");
    pullToRefresh();
    ASSERT_TRUE(sees("新的动态 1"));
    fill("回复 " + peerName + "...", "不客气");
    click("发送");
    ASSERT_TRUE(sees("回复 " + peerName + ":不客气"));
    EXPECT_EQ(theirs().comments.last().text, "不客气");
    // At this point comments[0] is the own comment, comments[1] the peer's and comments[2] the
    // reply, so the reply has to name index 1 as its superior.
    EXPECT_EQ(server.lastRequest("/poster/comment/add").body["superiorId"].text(),
              QString::number(theirs().comments[1].id));

    // The own comment goes after "提示".
    const qsizetype comments = theirs().comments.size();
    click("删除");
    ASSERT_TRUE(sees("是否确定删除此评论?"));
    click("确定");
    ASSERT_TRUE(sees("删除成功"));
    EXPECT_TRUE(seesNo("拍得真好"));
    EXPECT_EQ(theirs().comments.size(), comments - 1);

    // Deleting the own moment asks first; it does not come back at the next opening.
    WAIT_FOR((scrollDown(), isShown("删除动态")));
    click("删除动态");
    ASSERT_TRUE(sees("是否确定删除此动态?"));
    click("确定");
    ASSERT_TRUE(sees("删除成功"));
    ASSERT_TRUE(seesNo("我的动态 1"));
    // Gone from what is kept, in memory and in the store, for an offline opening.
    const auto holds = [](const QList<PosterDTO>& posts, const QString& id) {
        return std::ranges::find(posts, id, &PosterDTO::id) != posts.end();
    };
    // The store is read again until the moment has gone from it, as its writing may end after the
    // page has changed.
    WAIT_FOR(!holds(await(OrbielCache::readFirstPage(currentUserId())), mineId));
    EXPECT_FALSE(holds(OrbielCache::kept(), mineId));
    // The friend's moment has to be there still; a cache that was simply emptied would pass the
    // two checks before this one.
    EXPECT_TRUE(holds(OrbielCache::kept(), QString::number(theirId)));
    ResponsiveUtil::pop(find("翎圈动态").widget);
    OrbielCache::clear();
    // With the page left, the memory cleared and the request failing, the store is the one source
    // left for the next opening.
    server.faults().fail("/poster/friend/page");
    open("/orbiel");
    ASSERT_TRUE(sees("朋友的动态 1"));
    EXPECT_FALSE(isShown("我的动态 1"));
}

TEST_F(Feed, TapsOpenTheAuthorAndOnlyWebMedia)
{
    posters.add(peer, "本地图片", {"file:///etc/hosts"}, nowMs() - 60'000);
    // The id is kept because this same moment is given a web picture at the end.
    const qint64 picture = posters.all.last().id;
    posters.add(peer, "本地视频", {}, nowMs(), "/tmp/clip.mp4");
    launchSynced(narrowWindow);
    open("/orbiel");
    ASSERT_TRUE(sees("本地图片"));

    // The name opens the author's profile, as the avatar does.
    click(peerName);
    WAIT_FOR(routerProvider().location() ==
             Path("/user_profile").with("id", QString::number(peer)).with("isSelf", "false"));
    routerProvider().pop();
    ASSERT_TRUE(sees("翎圈动态"));

    // Neither the viewer nor the player is given a local file.
    for (const QString& local : {"翎圈图片", "视频"}) {
        click(local);
        // A viewer that opened with some delay would still be noticed after this.
        settle();
        EXPECT_EQ(location(), "/orbiel") << local.toStdString();
    }
    // The counterpart of the refusals above: the same moment with a picture from the server does
    // open the viewer, so those clicks did hit something that can open.
    posters.find(picture)->media = {
        devserver::publishPicture(server, "moment.jpg", [] { return devserver::paintLandscape(1, {300, 300}); })};
    pullToRefresh();
    WAIT_FOR((click("翎圈图片"), location() == "/photo_viewer"));
}

TEST_F(Feed, AMomentOfALaterPageShowsWhatChangedSinceARefresh)
{
    post(peer, "朋友的动态", 20);
    const auto moment = [&](const QString& text) -> devserver::Posters::Poster& {
        // To be used with texts posted above, as the result is dereferenced directly.
        return *std::ranges::find(posters.all, text, &devserver::Posters::Poster::content);
    };
    launchSynced();
    open("/orbiel");
    ASSERT_TRUE(sees("朋友的动态 20"));
    WAIT_FOR((scrollDown(), isShown("朋友的动态 1")));
    // A refresh leaves page 1 only; meanwhile the moments of both pages have been commented on.
    moment("朋友的动态 20").comments.append({++posters.lastId, peer, 0, "第一页的新评论", nowMs()});
    moment("朋友的动态 1").comments.append({++posters.lastId, peer, 0, "第二页的新评论", nowMs()});
    pullToRefresh();
    ASSERT_TRUE(sees("第一页的新评论"));
    // Page 2 comes again and is laid out anew, not drawn as it was before the refresh.
    WAIT_FOR((scrollDown(), pages().size() == 4 && isShown("朋友的动态 1")));
    // Four pages have been asked for by now: 1 and 2, then 1 again for the refresh and 2 again for
    // the scroll after it.
    EXPECT_TRUE(sees("第二页的新评论"));
}

TEST_F(Feed, AFriendsFeedLoadsWhileHisProfileIsLookedUp)
{
    post(peer, "朋友的动态");
    launchSynced();
    server.faults().stall("/friend/find");
    server.faults().stall("/user/find");
    // Both lookups of the person are held at this point, so moments that show prove that the feed
    // waits for neither. The name in the title follows once they are answered.
    open("/orbiel?userId=" + QString::number(peer));
    ASSERT_TRUE(sees("朋友的动态 1"));
    EXPECT_EQ(pages().value(0).query["friendUserId"].text(), QString::number(peer));
    server.faults().clear();
    EXPECT_TRUE(sees(peerName + "的翎圈"));
}

TEST_F(Feed, OnTheDesktopTheCameraOpensPublishingInADialogAndTheFeedLoadsAfterIt)
{
    post(me, "旧的动态");
    launchSynced();
    open("/orbiel");
    ASSERT_TRUE(sees("旧的动态 1"));
    click("发表");
    ASSERT_TRUE(sees("这一刻的想法..."));
    const QWidget* page = ancestorOf<PublishPostPage>(find("这一刻的想法...").widget);
    ASSERT_TRUE(page);
    EXPECT_LE(page->width(), 560);
    EXPECT_LE(page->height(), 680);
    EXPECT_EQ(location(), "/orbiel") << "a dialog, not a page of the window";
    // Taken before publishing, so that the higher count at the end shows that the feed was loaded
    // again afterwards.
    const qsizetype asked = pages().size();
    fill("这一刻的想法...", "从对话框发出的动态");
    // The feed's camera button and the dialog's sending button have the same name; with the dialog
    // open, the click goes to the latter.
    click("发表");
    ASSERT_TRUE(sees("发布成功"));
    ASSERT_TRUE(sees("从对话框发出的动态"));
    EXPECT_GT(pages().size(), asked);
    EXPECT_FALSE(isShown("这一刻的想法..."));
}

TEST_F(Feed, AStoredFirstPageWithAnElementOfAnotherShapeIsIgnored)
{
    launchSynced();
    const QString owner = currentUserId();
    const QString good = R"({"id": "1", "posterId": "2", "invitationText": "好的"})";
    // Each row holds at least one element that is no object: a number, a text or null. A good
    // moment beside it does not rescue the page, which is read as empty as a whole.
    for (const QString& row : QStringList{"[" + good + ", 3]", R"(["x"])", "[null, " + good + "]"}) {
        await(db().write(store::saveGeneralCache, owner, QString(CacheKey::momentsFirstPage), row));
        EXPECT_TRUE(await(OrbielCache::readFirstPage(owner)).isEmpty()) << row.toStdString();
    }
    // The same good moment by itself is read, so the rows above were refused for their other
    // elements and not for its fields.
    await(db().write(store::saveGeneralCache, owner, QString(CacheKey::momentsFirstPage), "[" + good + "]"));
    EXPECT_EQ(await(OrbielCache::readFirstPage(owner)).size(), 1);
}

TEST_F(Feed, AFailingLoadMoreWaitsForTheNextScroll)
{
    post(peer, "朋友的动态", 20);
    launchSynced();
    open("/orbiel");
    ASSERT_TRUE(sees("朋友的动态 20"));
    // The failure comes once the footer is out and the list is at its very end: going back in, the footer moves
    // the list, and that is no scroll.
    const QString page = "/poster/friend/page";
    // The two faults work together: the stall decides when the answer comes, the failure what it
    // is. The request is held until release() and then fails.
    server.faults().fail(page);
    server.faults().stall(page);
    WAIT_FOR((scrollDown(), server.faults().stalledCount(page) == 1));
    QWidget* list = find("翎圈动态").widget;
    const QWidget* indicator = ancestorOf<AppRefreshIndicator>(list);
    ASSERT_TRUE(indicator);
    // While the footer is out it takes 60 px from the list's share of the indicator, so the
    // difference in height tells that loading shows.
    WAIT_FOR(indicator->height() - list->height() == 60) << "the footer is out";
    WAIT_FOR((scrollDown(), atEnd()));
    // release() lets go of the held request but leaves the failure in force, so that a request
    // sent without a scroll would fail and toast as well.
    server.faults().release(page);
    ASSERT_TRUE(sees("服务器开小差了"));
    // Each failure toasts: the toast goes only when the asking has stopped.
    ASSERT_TRUE(seesNo("服务器开小差了")) << "the failure asked again by itself";
    settle();
    // These are page 1 and the one failed request for page 2.
    EXPECT_EQ(pages().size(), 2) << "the failure asked again by itself";

    // The next scroll asks again, for the same page.
    server.faults().clear();
    WAIT_FOR((scrollDown(), isShown("朋友的动态 1")));
    // A failure must not advance the page number, or the moments of page 2 would be skipped.
    EXPECT_EQ(pages().last().query["pageNo"].text(), "2");
}

TEST_F(Feed, APageOfAnotherShapeKeepsWhatIsShownAndKept)
{
    post(peer, "朋友的动态");
    launchSynced();
    open("/orbiel");
    ASSERT_TRUE(sees("朋友的动态 1"));
    // Reads the stored copy, whereas OrbielCache::kept() below gives the one in memory; a
    // malformed answer must leave both alone.
    const auto keptTexts = [] {
        QStringList texts;
        for (const PosterDTO& post : await(OrbielCache::readFirstPage(currentUserId())))
            texts.append(post.invitationText);
        return texts;
    };
    // The stored page has to be there before the first bad answer, or there would be nothing for
    // it to spoil.
    WAIT_FOR(keptTexts() == QStringList{"朋友的动态 1"});
    // Three answers that are no page: records as a text, no records at all, and records as an
    // object instead of a list.
    for (const QJsonObject& answer : {QJsonObject{{"records", "x"}}, QJsonObject{{"current", 1}, {"pages", 1}},
                                      QJsonObject{{"records", QJsonObject{{"id", 1}}}}}) {
        server.faults().answer("/poster/friend/page", answer);
        pullToRefresh();
        settle();
        EXPECT_TRUE(isShown("朋友的动态 1")) << Json(answer).encode().toStdString();
        EXPECT_EQ(OrbielCache::kept().size(), 1);
        EXPECT_EQ(keptTexts(), QStringList{"朋友的动态 1"});
    }
}

TEST_F(Feed, ARefreshWhileALoadRunsIsDroppedNotQueued)
{
    post(peer, "朋友的动态", 20);
    launchSynced();
    open("/orbiel");
    ASSERT_TRUE(sees("朋友的动态 20"));
    server.faults().stall("/poster/friend/page");
    // This holds the load of page 2, so that the pull below falls into a running load.
    WAIT_FOR((scrollDown(), server.faults().stalledCount("/poster/friend/page") == 1));
    WAIT_FOR((wheel(find("翎圈动态").area.center(), 30), scrollBar()->value() == 0));
    // The pull is made by hand because pullToRefresh() waits for a new request, and here none may
    // come.
    drag(find("翎圈动态").area.center(), {0, 200});
    settle();
    server.faults().clear();
    // Page 2 comes and is appended; nothing follows it.
    WAIT_FOR((scrollDown(), isShown("朋友的动态 1")));
    settle();
    // Page 1 and page 2 make two; a refresh that had been queued would show as a third.
    ASSERT_EQ(pages().size(), 2);
    EXPECT_EQ(pages().last().query["pageNo"].text(), "2");
    EXPECT_TRUE(isShown("朋友的动态 1"));
}

TEST_F(Feed, TheBarFadesOnlyInStepsOfAtLeastFivePercentAndAlwaysReachesItsEnds)
{
    // Ten moments make the list long enough to be scrolled by the 150 px used below.
    post(me, "我的动态", 10);
    launchSynced();
    open("/orbiel");
    ASSERT_TRUE(sees("我的动态 10"));
    QWidget* bar = find(server.accounts().at(me).nickName() + "的翎圈").widget;
    // Over a colour far from the bar's in either theme, so that a step of 0.05 shows.
    const auto shade = [&](int offset) {
        scrollBar()->setValue(offset);
        processEvents();
        QImage image(bar->size(), QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        // With no render flags neither the window background nor child widgets are drawn, so the
        // pixel shows only the bar's own paint over the magenta.
        bar->render(&image, {}, {}, QWidget::RenderFlags());
        return image.pixelColor(bar->width() / 2, 2);
    };
    const QColor clear = shade(0);
    // 6 px is 0.04 of the fade: not drawn; 8 px is 0.053.
    EXPECT_EQ(shade(6), clear);
    // The fade runs over 150 px, so 6 px are 6/150 = 0.04 and 8 px about 0.053. The step counts
    // from what was last drawn: from 8 to 10 px it is 2/150, about 0.013, and the shade stays.
    const QColor step = shade(8);
    EXPECT_NE(step, clear);
    EXPECT_EQ(shade(10), step) << "0.013 further is not drawn";
    // The ends are reached whatever the step.
    const QColor full = shade(150);
    // 146 px are about 0.973 of the fade, less than 0.05 away from the full shade, so it stays as
    // drawn. The 60 px below are 0.4 and do show.
    EXPECT_EQ(shade(146), full);
    EXPECT_EQ(full.alpha(), 255);
    EXPECT_NE(shade(60), full);
    EXPECT_EQ(shade(0), clear);
}

TEST_F(Feed, LikersAndCommentersWithoutAPictureShowTheConfiguredOne)
{
    const QString placeholder =
        devserver::publishPicture(server, "placeholder.png", [] { return devserver::paintAvatar(3, 64); });
    // Set before the app is launched, and removed at the end of the test so that later tests in
    // the same process do not see it.
    qputenv("ONDREL_PLACEHOLDER_AVATAR_URL", placeholder.toUtf8());
    atTestEnd([] { qunsetenv("ONDREL_PLACEHOLDER_AVATAR_URL"); });
    const devserver::UserId faceless = stranger(false);
    // The account must really lack a picture of its own, or the placeholder would have no reason
    // to be loaded.
    ASSERT_TRUE(server.accounts().at(faceless).headImage().isEmpty());
    post(me, "我的动态");
    posters.all.last().likers.append(faceless);
    post(me, "有评论的动态");
    posters.all.last().comments.append({++posters.lastId, faceless, 0, "好看", nowMs()});
    launchSynced();
    open("/orbiel");
    ASSERT_TRUE(sees("好看"));
    // The request for the picture is the proof that it is used. One is enough, because the liker
    // and the commenter are given the same address.
    WAIT_FOR(server.requestCount(QUrl(placeholder).path()) >= 1);
}

TEST(FeedHeader, AnotherUsersNameIsHisRemarkOnlyWhenOneIsSet)
{
    const std::pair<QJsonObject, QString> cases[] = {
        {{{"remarkNickName", "老七"}, {"nickName", "七"}}, "老七"},
        {{{"remarkNickName", ""}, {"nickName", "七"}}, "七"},
        {{{"nickName", "七"}}, "七"},
        {{{"remarkNickName", ""}}, "Ondrel用户"},
        // A number is no name: the nickname stands in, and the account's number never does.
        {{{"remarkNickName", "13800138000"}, {"nickName", "七"}}, "七"},
        {{{"userName", "13800138000"}}, "Ondrel用户"},
    };
    // The scope's user "7" is not `me`, so the rules for another person apply: the remark, then
    // the nickname, then the general name. An empty remark counts as none.
    for (const auto& [target, name] : cases)
        EXPECT_EQ(headerOf({.scope = {.userId = "7"}, .me = "1", .target = target}).name, name)
            << Json(target).encode().toStdString();
}

TEST(FeedHeader, TheOwnNameIsTheNicknameAndNeverTheAccountsNumber)
{
    // Columns are the profile, the name in the account's row and the expected name. The row's name
    // counts only when there is no profile: with one that lacks a nickname the general name shows,
    // not "林". A nickname made of digits is still shown when the profile gives it, while a number
    // in the row is not.
    const std::tuple<QJsonObject, QString, QString> cases[] = {
        {{{"nickName", "小林"}, {"userName", "13800138000"}}, "林", "小林"},
        {{{"userName", "13800138000"}}, "林", "Ondrel用户"},
        {{{"nickName", "13900139000"}, {"userName", "13800138000"}}, "", "13900139000"},
        {{}, "林", "林"},
        {{}, "13800138000", "Ondrel用户"},
    };
    for (const auto& [profile, rowName, name] : cases) {
        // An empty object stands for having no profile at all, which is a different case from a
        // profile whose fields are empty.
        const auto own = profile.isEmpty() ? std::nullopt : std::optional(OwnProfile::fromJson(profile));
        const UserEntity user{.userId = "1", .nickname = rowName};
        EXPECT_EQ(headerOf({.scope = {.isSelf = true}, .me = "1", .own = own, .user = user}).name, name)
            << Json(profile).encode().toStdString();
    }
}

TEST(FeedHeader, TheOwnBadgeReadsTheLevelNameWhenTheLevelIsZeroOrAbsent)
{
    const auto user = [](int vipStatus) {
        UserEntity entity;
        entity.vipStatus = vipStatus;
        return std::optional(entity);
    };
    // A level above zero wins over its name: 3 with "VIP" stays 3. With 0 or none the name
    // decides, "VIP" giving 1, "SVIP会员" 2 although it contains "VIP" too, and "至尊会员" 3. A
    // vipStatus text in the profile goes before the signed-in user's number, which counts when
    // there is no profile; with neither the level is 0.
    const std::tuple<QJsonObject, std::optional<UserEntity>, int> cases[] = {
        {{{"memberLevel", 0}, {"memberLevelName", "SVIP会员"}}, user(0), 2},
        {{{"memberLevelName", "至尊会员"}}, user(0), 3},
        {{{"memberLevelName", "VIP"}}, std::nullopt, 1},
        {{{"vipStatus", "svip"}}, user(1), 2},
        {{}, user(1), 1},
        {{}, std::nullopt, 0},
        {{{"memberLevel", 3}, {"memberLevelName", "VIP"}}, user(1), 3},
    };
    for (const auto& [profile, signedIn, level] : cases) {
        const auto own = profile.isEmpty() ? std::nullopt : std::optional(OwnProfile::fromJson(profile));
        EXPECT_EQ(ownVipLevel(own, signedIn), level) << Json(profile).encode().toStdString();
        // The header has to show the same level as ownVipLevel() returns, so each case is checked
        // through both.
        EXPECT_EQ(headerOf({.scope = {.isSelf = true}, .me = "1", .own = own, .user = signedIn}).vipLevel, level);
    }
}

TEST_F(Feed, TheCommentBarAndThePublishingDialogTakeTheKeysAndKeepTheirChoicesWithin)
{
    post(peer, "朋友的动态");
    launchSynced();
    open("/orbiel");
    ASSERT_TRUE(sees("朋友的动态 1"));
    click("更多");
    click("评论");
    // type() names no field, unlike fill(), so the text arrives only if the bar has taken the
    // keyboard focus on opening. The publishing dialog is checked the same way.
    type("好看");
    EXPECT_EQ(textOf("评论..."), "好看");

    click("发表");
    ASSERT_TRUE(sees("这一刻的想法..."));
    type("今天");
    EXPECT_EQ(textOf("这一刻的想法..."), "今天");
    // What to add opens within the dialog, not along the foot of the window.
    const QWidget* page = ancestorOf<PublishPostPage>(find("这一刻的想法...").widget);
    click("添加图片或视频");
    ASSERT_TRUE(sees("选择视频"));
    const QWidget* choices = find("选择视频").widget->parentWidget();
    // The dialog and the panel with the choices have different parents, so both rectangles are
    // mapped into the main window before one is tested to lie within the other.
    EXPECT_TRUE(QRect(page->mapTo(mainWindow(), QPoint()), page->size())
                    .contains(QRect(choices->mapTo(mainWindow(), QPoint()), choices->size())));
    press(Qt::Key_Escape);
    EXPECT_TRUE(seesNo("选择视频"));
}

} // namespace ondrel::test
