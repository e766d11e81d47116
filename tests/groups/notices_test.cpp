/*
 * Plays through the group notice list and the pinned message page in a launched window against a
 * devserver world. Notices can reach the list from three sides, namely the strip's notice handed
 * over with the route, the list kept in the client's store and the server's answer. Stalling
 * "/group/find" holds the last of these back so that the others can be seen alone. The tests also
 * check that the buttons follow the viewer's role, including after a change of account, and that a
 * pinned picture or video opens from its own data.
 */
#include "core/database/app_database.h"
#include "core/database/cache_store.h"
#include "devserver/demo/demo.h"
#include "devserver/pictures.h"
#include "services/account/account_providers.h"
#include "services/account/current_user_notifier.h"
#include "support/world_test.h"

namespace ondrel::test {
namespace {

using devserver::Group;

class GroupNotices : public WorldTest {
protected:
    // The strip's notice travels beside the route and not in its query; when left out, the list
    // starts without one.
    static void openNotices(const Group& group, const QJsonObject& strip = {})
    {
        routerProvider().push(Path("/group_notice_list").with("groupId", "group_" + QString::number(group.id)), strip);
    }

    /// The sheet's button lies below the bar's.
    static void clickPublish() { click("发布公告", -1); }

    // Reads through the world on each call, so a check sees the result of the latest request and
    // not an earlier copy.
    QJsonObject notice(const Group& group, int index) { return world.group(group.id).notices.at(index).toObject(); }
};

TEST_F(GroupNotices, TheOwnerPublishesPinsAndDeletesAndAFailedPublishKeepsTheDraft)
{
    Group& group = world.createGroup("周末读书会", me, {peer});
    world.postNotice(group, peer, "第一次活动在图书馆三楼");
    launchSynced(narrowWindow);
    openNotices(group);
    ASSERT_TRUE(sees("第一次活动在图书馆三楼"));
    ASSERT_TRUE(sees("发布公告"));

    click("发布公告");
    ASSERT_TRUE(sees("发布群公告"));
    // Spaces do not count as content. The client refuses them itself, which the count of zero
    // requests below confirms.
    fill("请输入群公告内容...", "   ");
    clickPublish();
    ASSERT_TRUE(sees("公告内容不能为空"));
    EXPECT_EQ(server.requestCount("/group/notice/publish"), 0);

    fill("请输入群公告内容...", "周六下午两点，带上想分享的书");
    click("立即置顶该公告");
    // Only the first attempt fails. The second press sends the same draft without anything being
    // typed again.
    server.faults().fail("/group/notice/publish", "服务器开小差了", 500, 1);
    clickPublish();
    ASSERT_TRUE(sees("发布失败: 服务器开小差了"));
    EXPECT_EQ(textOf("请输入群公告内容..."), "周六下午两点，带上想分享的书");
    clickPublish();
    ASSERT_TRUE(sees("发布成功"));
    ASSERT_TRUE(seesNo("发布群公告"));
    const devserver::Request sent = server.lastRequest("/group/notice/publish");
    // The choice to pin was made before the failure and has to survive it along with the text.
    EXPECT_TRUE(sent.body["isTop"].isTrue());
    EXPECT_TRUE(sent.body["isAtAll"].isFalse());
    ASSERT_TRUE(sees("周六下午两点，带上想分享的书"));
    ASSERT_TRUE(sees("置顶"));
    EXPECT_LT(find("周六下午两点，带上想分享的书").area.top(), find("第一次活动在图书馆三楼").area.top())
        << "the pinned notice stands first";

    // The menu belongs to the pinned notice at the top, which is also at index 0 in the world, as
    // the next checks rely on.
    click("更多");
    click("取消置顶");
    ASSERT_TRUE(sees("已取消置顶"));
    EXPECT_FALSE(notice(group, 0)["isTop"].toBool());
    WAIT_FOR(seesNo("置顶"));

    click("更多");
    click("删除公告");
    ASSERT_TRUE(sees("确定要删除这条群公告吗？删除后不可恢复。"));
    click("删除");
    ASSERT_TRUE(sees("已删除该公告"));
    ASSERT_TRUE(seesNo("周六下午两点，带上想分享的书"));
    // What remains is the older notice, so the deletion hit the right one of the two.
    EXPECT_EQ(world.group(group.id).notices.size(), 1);
    EXPECT_EQ(notice(group, 0)["content"].toString(), "第一次活动在图书馆三楼");
}

TEST_F(GroupNotices, AMemberReadsTheStripsNoticeFirstAndThenTheKeptAndServersLists)
{
    Group& group = world.createGroup("小区团购", peer, {me});
    world.postNotice(group, peer, "明早八点取菜");
    launchSynced(narrowWindow);

    // With the group request held back, nothing from the server can cover the strip's notice.
    server.faults().stall("/group/find");
    openNotices(group, {{"id", 7}, {"content", "横幅上的公告"}, {"sendNickName", ""}, {"type", "text"}});
    ASSERT_TRUE(sees("横幅上的公告"));
    // The strip's notice carries no pin mark of its own, yet it is shown as pinned.
    ASSERT_TRUE(sees("置顶"));
    EXPECT_TRUE(seesNo("管理员")) << "an empty sender stays empty";
    routerProvider().pop();
    // Done after the page has closed, so the next opening, now without a strip, can get the
    // server's list.
    server.faults().clear();

    openNotices(group);
    ASSERT_TRUE(sees("明早八点取菜"));
    ASSERT_TRUE(sees(server.accounts().at(peer).nickName()));
    // An ordinary member may read but neither publish nor open a notice's menu.
    EXPECT_TRUE(seesNo("发布公告"));
    EXPECT_TRUE(seesNo("更多"));
    // The list from the server is also kept per account and group. The write can finish after the
    // rows are drawn, hence the wait, and value_or covers a row that does not exist yet.
    WAIT_FOR(await(db().read(store::getGroupNoticeCache, currentUserId(), QString::number(group.id)))
                 .value_or(QString())
                 .contains("明早八点取菜"));
}

TEST_F(GroupNotices, AKeptListIsRememberedForTheNextOpening)
{
    Group& group = world.createGroup("羽毛球群", peer, {me});
    launchSynced(narrowWindow);
    // Writes a list of one notice straight into the store under the current account. The text is
    // put into the JSON unescaped, so it must hold no quotes or backslashes.
    const auto keep = [&group](const QString& content) {
        await(db().write(store::saveGroupNoticeCache, currentUserId(), QString::number(group.id),
                         QString(R"([{"id": 1, "content": "%1"}])").arg(content)));
    };
    keep("第一版公告");
    // Stays stalled to the end of the test, so whatever is shown can come only from the store or
    // from memory.
    server.faults().stall("/group/find");
    openNotices(group);
    ASSERT_TRUE(sees("第一版公告"));
    routerProvider().pop();

    // Opened again before any answer, it shows what it remembered and does not read the store again.
    keep("第二版公告");
    openNotices(group);
    ASSERT_TRUE(sees("第一版公告"));
    EXPECT_FALSE(isShown("第二版公告"));
}

TEST_F(GroupNotices, TheNextAccountSeesNoneOfThePreviousOnesRole)
{
    // `me` owns the group and peer is an ordinary member, so the two accounts differ in what they
    // may do in it.
    Group& group = world.createGroup("家长群", me, {peer});
    world.postNotice(group, me, "周五开家长会");
    launchSynced(narrowWindow);
    openNotices(group);
    ASSERT_TRUE(sees("周五开家长会"));
    ASSERT_TRUE(sees("发布公告"));
    routerProvider().pop();

    await(CurrentUserNotifier::instance().logout());
    fill("请输入账号", server.accounts().at(peer).phone);
    fill("请输入密码", devserver::demo::password);
    click("我已阅读并同意");
    click("登录");
    // The role checks mean something only once the new account is the current one.
    WAIT_FOR(currentUserId() == QString::number(peer));
    server.faults().stall("/group/find");
    openNotices(group);
    // The page is now open and still without an answer. A role remembered from the owner would
    // bring his buttons up at this point.
    WAIT_FOR(server.faults().stalledCount("/group/find") > 0);
    EXPECT_TRUE(seesNo("发布公告"));
    EXPECT_TRUE(seesNo("更多"));
}

TEST_F(GroupNotices, ThePinnedMessageShowsItsSenderAndOpensItsVideo)
{
    Group& group = world.createGroup("旅行分享", peer, {me});
    const auto& photo = world.send(peer, devserver::World::chatOf(group), {R"({"url": "notaurl"})", 1});
    // Makes the message the group's pinned one before launch; the page opened below is given just
    // the group id and has to find it there.
    world.changeGroup(group, {{"topMessage", world.toJson(photo, 0)}}, MessageType::TopMessage);
    launchSynced(narrowWindow);

    routerProvider().push(Path("/group_top_message").with("groupId", QString::number(group.id)));
    ASSERT_TRUE(sees("置顶详情"));
    ASSERT_TRUE(sees(server.accounts().at(peer).nickName()));
    ASSERT_TRUE(sees(R"({"url": "notaurl"})")) << "a picture without a usable address shows its text";
    routerProvider().pop();

    // The content is JSON inside a string. The space in the address is there on purpose and must
    // reach the player's route unchanged.
    const QJsonObject video{{"id", "v1"},
                            {"type", "video"},
                            {"content", R"({"videoUrl": "http://127.0.0.1/clip one.mp4"})"},
                            {"sendNickName", "阿杰"},
                            {"sendTime", 1'700'000'000}};
    // This time the message is handed over with the route, and it is shown instead of the group's
    // own pinned picture.
    routerProvider().push(Path("/group_top_message").with("groupId", QString::number(group.id)), video);
    ASSERT_TRUE(sees("阿杰"));
    // The expected date is formed in local time, so the check holds in any time zone.
    ASSERT_TRUE(sees(QDateTime::fromSecsSinceEpoch(1'700'000'000).toString("MM-dd")));
    click("播放视频");
    WAIT_FOR(location() == "/video_player");
    EXPECT_EQ(routerProvider().location(), Path("/video_player").with("url", "http://127.0.0.1/clip one.mp4"));

    // Two pages are open, the player above the pinned message, so it takes two steps back.
    routerProvider().pop();
    routerProvider().pop();
    // The id is not a number and leads to no group, so the page falls back to its default text and
    // sender.
    routerProvider().push(Path("/group_top_message").with("groupId", "nonsense"));
    ASSERT_TRUE(sees("[置顶消息]"));
    ASSERT_TRUE(sees("群成员"));
}

TEST_F(GroupNotices, APinnedPictureTakesItsOwnShapeWithinItsBox)
{
    const Group& group = world.createGroup("旅行分享", peer, {me});
    // The picture is twice as high as wide, so a fixed square box and a fitted one give different
    // sizes.
    const QString tall = devserver::publishAt(server, "/pinned/tall.png",
                                              devserver::encodePicture(devserver::paintLandscape(1, {400, 800})));
    launchSynced(narrowWindow);
    server.faults().stall("/pinned/tall.png");
    const QJsonObject photo{{"id", "p1"}, {"type", "image"}, {"content", Json(QJsonObject{{"url", tall}}).encode()}};
    routerProvider().push(Path("/group_top_message").with("groupId", QString::number(group.id)), photo);
    ASSERT_TRUE(sees("查看图片"));
    // Makes sure the picture has been asked for and is being held back, so that the size measured
    // next is that of the loading state.
    WAIT_FOR(server.faults().stalledCount("/pinned/tall.png") == 1);
    EXPECT_EQ(find("查看图片").area.size(), QSize(180, 180)) << "the box while it loads";
    server.faults().release("/pinned/tall.png");
    // 400 x 800 is scaled by 0.4 to 160 x 320, which keeps the ratio of 1 to 2.
    WAIT_FOR(find("查看图片").area.size() == QSize(160, 320));
}

} // namespace
} // namespace ondrel::test
