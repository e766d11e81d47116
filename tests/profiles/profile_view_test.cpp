/*
 * Checks the user profile on two levels. The rule tests feed literal JSON to the functions that
 * work out a face, moment previews, session ids and merged replies, and need no window. The window
 * tests seed the development server, launch the application, open a profile and compare the page,
 * the stored rows and the server's request counts. To catch the page between two states they stall
 * an endpoint before opening it, wait until the request is held, look, and then release it.
 * Request counts show whether something came from memory or from the network.
 */
#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "core/database/group_member_store.h"
#include "devserver/files.h"
#include "devserver/pictures.h"
#include "devserver/posters.h"
#include "features/profile/pages/user_profile_page.h"
#include "features/profile/pages/user_profile_rules.h"
#include "services/account/account_providers.h"
#include "services/account/current_user_notifier.h"
#include "services/contacts/profile_moments.h"
#include "services/contacts/user_profile_memory.h"
#include "services/moments/poster_records.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/images/ondrel_cached_image.h"
#include "shared/widgets/people/level_dialog.h"
#include "support/world_test.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ondrel::test {

using testing::ElementsAre;

namespace {

// Takes any JSON values, not just objects, so that a test can put a malformed entry among the
// moments.
QJsonObject records(std::initializer_list<QJsonValue> moments)
{
    QJsonArray list;
    for (const QJsonValue& moment : moments)
        list.append(moment);
    return {{"records", list}};
}

// Each moment gets the same id 1, so the preview results below depend on the media text and the
// order alone.
QJsonObject moment(const QString& invitationVp)
{
    return {{"id", 1}, {"invitationVp", invitationVp}};
}

// Adds to the world fixture what the profile tests share: a way to the open page, a count of its
// moment pictures and a handle on the server's posters. The member initializers use `server` and
// `peer` of the base class, which is built first.
class Profiles : public WorldTest {
protected:
    // With several profile pages in the window the last one found counts. Null means that none is
    // open, so a test first waits for text of the page before it reads through the pointer.
    static UserProfilePage* page()
    {
        const QList<UserProfilePage*> pages = descendantsOf<UserProfilePage>(mainWindow());
        return pages.isEmpty() ? nullptr : pages.last();
    }
    // Gives 0 both for a page without pictures and for no page at all, so an expected 0 means
    // something only once the page is known to be open. isVisibleTo asks about visibility relative
    // to the page, which leaves out pictures inside a hidden section.
    static int thumbnails()
    {
        int count = 0;
        if (UserProfilePage* shown = page())
            for (ImageView* view : descendantsOf<ImageView>(shown))
                count += view->accessibleName() == u"翎圈图片" && view->isVisibleTo(shown);
        return count;
    }
    // The variant picks the painting, so moments built with different variants carry different
    // pictures although the file name is the same.
    QString picture(int variant)
    {
        return devserver::publishPicture(server, "p.jpg", [variant] { return devserver::paintLandscape(variant); });
    }
    static Path profileOf(devserver::UserId user) { return Path("/user_profile").with("id", QString::number(user)); }

    // A reference into the server's own state: moments added after the launch are in the next
    // answer too.
    devserver::Posters& posters = server.state<devserver::Posters>();
    const QString peerId = QString::number(peer);
    const QString peerName = server.accounts().at(peer).nickName();
};

} // namespace

TEST(UserProfileRules, WorksOutTheFaceFromTheProfileAndTheFriendRow)
{
    // The defaults describe somebody else's profile, as user 7 differs from own id 3. The profile
    // goes in twice, parsed and raw, because the face is worked out from both.
    const auto face = [](QJsonObject profile, bool isFriend = false, std::optional<FriendEntity> row = {}) {
        return faceOf({.person = Profile::fromJson(profile),
                       .profile = profile,
                       .friendRow = row,
                       .isFriend = isFriend,
                       .userId = "7",
                       .ownId = "3"});
    };
    // Names: a friend's remark first; otherwise the shown name goes before the remark; then the friend row.
    EXPECT_EQ(face({{"userName", "阿明"}}).name, "阿明");
    // The same profile is used twice and only the friend flag differs, so the flag alone decides
    // between the remark and the shown name.
    EXPECT_EQ(face({{"showNickName", "明明"}, {"remarkNickName", "老同学"}}, true).name, "老同学");
    EXPECT_EQ(face({{"showNickName", "明明"}, {"remarkNickName", "老同学"}}).name, "明明");
    // The friend row gives the name here because the profile is empty; with neither, the loading
    // text stands in.
    EXPECT_EQ(face({}, true, FriendEntity{.friendId = "7", .nickname = "小七"}).name, "小七");
    EXPECT_EQ(face({}).name, "加载中...");
    // The id and the premium number: a mark equal to the id is none.
    EXPECT_EQ(face({{"id", 7}, {"beautifulMark", "7"}}).mark, "");
    EXPECT_EQ(face({{"beautifulMark", "888"}}).mark, "888");
    // Without an id in the profile the id that the page was opened with is shown.
    EXPECT_EQ(face({}).sid, "7");
    // Levels.
    EXPECT_EQ(face({{"memberLevelName", "SVIP会员"}}).vipLevel, 2);
    // This name also contains "SVIP", so the longer title has to win: 3, not the 2 of the line
    // before.
    EXPECT_EQ(face({{"memberLevelName", "至尊SVIP"}}).vipLevel, 3);
    EXPECT_EQ(face({}).userLevel, 1);
    // A level that is no number falls back to 1, the same as a missing one, while a number written
    // as text is read.
    EXPECT_EQ(face({{"level", "x"}}).userLevel, 1);
    EXPECT_EQ(face({{"userLevel", "9"}}).userLevel, 9);
    // The official mark by id or name.
    EXPECT_TRUE(faceOf({.profile = QJsonObject{}, .userId = "2"}).isOfficial);
    // The id 2 is enough with an empty profile. By name, "官方客服" counts and "客服" alone does not.
    EXPECT_TRUE(face({{"nickName", "官方客服"}}).isOfficial);
    EXPECT_FALSE(face({{"nickName", "客服"}}).isOfficial);
    // Moments: a friend unless hidden from him, a stranger only when he shares.
    EXPECT_TRUE(face({}, true).showsMoments);
    EXPECT_FALSE(face({{"noAllowHimLook", true}}, true).showsMoments);
    EXPECT_FALSE(face({}).showsMoments);
    EXPECT_TRUE(face({{"allowStrangerViewRecentTen", true}}).showsMoments);
    // An explicit false gives a stranger the same result as the missing field.
    EXPECT_FALSE(face({{"allowStrangerViewRecentTen", false}}, false).showsMoments);
    // Values of any type and a long signature are only read, never trusted.
    EXPECT_EQ(face({{"signature", QJsonArray{1}}, {"background", QJsonObject{}}}).background, "");
    // A local path is no background, so the face gets an empty one.
    EXPECT_EQ(face({{"background", "/etc/passwd"}}).background, "");
    EXPECT_EQ(face({{"online", "1"}, {"isBusy", true}}).busy, true);
}

TEST(UserProfileRules, PicksFourPreviewsAndTheSessionOfTwoUsers)
{
    // A reply without a list of records gives nullopt, which keeps "no usable answer" apart from
    // an answer with no pictures.
    EXPECT_EQ(momentPreviewsOf(QJsonObject{}), std::nullopt);
    EXPECT_EQ(momentPreviewsOf(QJsonObject{{"records", "none"}}), std::nullopt);
    // Traced in order: the empty moment is skipped, the JSON list gives its first picture, the
    // padded video address is trimmed and gets the snapshot query, and the comma list gives its
    // first part. The upper-case ending is not taken for a video, so that address stays bare. That
    // makes four, so 5.jpg and the odd text are past the limit.
    const Json page = records({moment(""), moment(R"(["http://a/1.jpg","http://a/2.jpg"])"), moment(" http://a/v.mov "),
                               moment("http://a/V.MOV"), moment("http://a/3.jpg,http://a/4.jpg"),
                               moment("http://a/5.jpg"), QJsonValue("odd")});
    EXPECT_THAT(*momentPreviewsOf(page),
                ElementsAre("http://a/1.jpg", "http://a/v.mov?x-oss-process=video/snapshot,t_10,f_jpg",
                            "http://a/V.MOV", "http://a/3.jpg"));
    // Text that begins like a JSON list but does not parse is kept whole as one entry instead of
    // being dropped.
    EXPECT_THAT(PosterDTO{.invitationVp = "[broken"}.images(), ElementsAre("[broken"));
    EXPECT_THAT(PosterDTO{.invitationVp = "[not json]"}.images(), ElementsAre("[not json]"));
    // The parts of a comma list are kept as they are; the first picture is trimmed where it is shown.
    EXPECT_THAT(PosterDTO{.invitationVp = " a , ,b "}.images(), ElementsAre(" a ", "b "));

    // The smaller number goes first, so both users arrive at the same id. The order is numeric: as
    // text, "12" would come before "7". An id that is empty, negative or no number gives an empty
    // session id.
    EXPECT_EQ(privateSessionId("12", "7"), "p2p_7_12");
    EXPECT_EQ(privateSessionId("12", "x"), "");
    EXPECT_EQ(privateSessionId("", "7"), "");
    EXPECT_EQ(privateSessionId("12", "-3"), "");

    // The merged reply is flat: nothing nested is read again over what was laid on it.
    EXPECT_EQ(mergedProfileReply(Json(QJsonObject{{"id", 1}, {"data", QJsonObject{{"nickname", "A"}}}})),
              (QJsonObject{{"id", 1}, {"nickname", "A"}}));
    // The objects under data.user and data.friend are spread into one flat object and leave no
    // keys of their own; the outer "user" is plain text and stays as a field.
    QJsonObject merged = mergedProfileReply(Json::parse(
        R"({"data": {"user": {"id": 7, "nickName": "阿明"}, "friend": {"remarkNickName": "老同学"}}, "user": "odd"})"));
    EXPECT_EQ(merged, (QJsonObject{{"id", 7}, {"nickName", "阿明"}, {"remarkNickName", "老同学"}, {"user", "odd"}}));
    EXPECT_EQ(faceOf({.person = Profile::fromJson(merged), .profile = merged, .isFriend = true}).name, "老同学");
    // An empty remark counts as no remark, so even a friend is then called by the shown name.
    merged.insert("remarkNickName", "");
    merged.insert("showNickName", "明明");
    EXPECT_EQ(faceOf({.person = Profile::fromJson(merged), .profile = merged, .isFriend = true}).name, "明明");
    // Levels 0 and 1 need the same number of days. The 4 for level 3 is what the level dialog
    // shows in the last test of these profiles.
    EXPECT_EQ(LevelDialog::daysToNextLevel(0), 2);
    EXPECT_EQ(LevelDialog::daysToNextLevel(1), 2);
    EXPECT_EQ(LevelDialog::daysToNextLevel(3), 4);
    EXPECT_EQ(LevelDialog::daysToNextLevel(10), 9);
}

TEST_F(Profiles, AFriendsPopoverShowsTheStoreFirstThenTheServerAndOpensTheChat)
{
    // The message gives the chat a session row, whose avatar is checked further down.
    world.send(peer, chat, {"在吗"});
    server.accounts().at(peer).profile["beautifulMark"] = "777888";
    launchSynced();
    // A member row written by hand, in a group that is there just for this, lets the test see that
    // a new picture also reaches group members and not only the friend row.
    const GroupMemberEntity member{.userId = currentUserId(), .groupId = "77", .memberUserId = peerId};
    await(db().write(store::saveGroupMembers, QList{member}));
    // What the server knows and the store does not yet.
    const QString avatar = devserver::publishPicture(server, "a.png", [] { return devserver::paintAvatar(3); });
    const QString frame = devserver::publishPicture(server, "frame.png", [] { return devserver::paintEmblem(2); });
    QJsonObject& profile = server.accounts().at(peer).profile;
    profile["signature"] = "慢慢来";
    profile["headImage"] = avatar;
    profile["avatarAccessory"] = frame;
    // Moment 5 has no picture and "not his" belongs to another user, so four thumbnails are left,
    // one of them for a video clip.
    posters.add(peer, "1", {picture(1)}, 1000);
    posters.add(peer, "2", {picture(2)}, 2000);
    posters.add(peer, "3", {picture(3)}, 3000);
    posters.add(peer, "4", {devserver::demo::publishSample(server, "clip.mp4")}, 4000);
    posters.add(peer, "5", {}, 5000);
    posters.add(peer + 1, "not his", {picture(4)}, 6000);

    // The stall must be in place before the page opens. While the answer is held, the page can
    // show just what the store has: the name, but not yet the new signature.
    server.faults().stall("/friend/find");
    ResponsiveUtil::push(mainWindow(), profileOf(peer));
    WAIT_FOR(server.faults().stalledCount("/friend/find") > 0);
    ASSERT_TRUE(sees(peerName));
    EXPECT_TRUE(isShown("TA还没有个性签名"));
    // In the wide window the profile is a pop-over of fixed size.
    EXPECT_EQ(page()->size(), QSize(310, 490));
    server.faults().release();
    ASSERT_TRUE(sees("慢慢来"));
    EXPECT_EQ(page()->face().frame, frame);
    EXPECT_EQ(page()->face().avatar, avatar);
    // The newer picture reaches the stored rows of the friend.
    WAIT_FOR(session(chat).avatar == avatar);
    // The stored rows are read again in each round of the wait. Both rows must exist, as the
    // results are dereferenced: the friend comes from the sync, the member from the write above.
    WAIT_FOR(await(db().read(store::getFriend, currentUserId(), peerId))->headImage == avatar);
    WAIT_FOR(await(db().read(store::getGroupMember, currentUserId(), "77", peerId))->headImage == avatar);

    WAIT_FOR(thumbnails() == 4);
    EXPECT_EQ(server.lastRequest("/poster/friend/page").query["friendUserId"].text(), peerId);
    // The friend list that came with the page loads him no second time.
    EXPECT_EQ(server.requestCount("/friend/find"), 1);
    EXPECT_EQ(server.requestCount("/poster/friend/page"), 1);

    click("复制ID");
    ASSERT_TRUE(sees("ID已复制"));
    // What is copied is the premium number, which the page shows as the ID, not the account id.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "777888");

    // A second visit starts from memory and asks no moments.
    const int momentRequests = server.requestCount("/poster/friend/page");
    // Writing a message closes the pop-over, selects the chat and goes to the first tab.
    click("发消息");
    ASSERT_TRUE(seesNo("个人主页"));
    EXPECT_EQ(selectedSessionIdProvider().get(), chat);
    EXPECT_EQ(currentTabProvider().get(), 0);
    // With the endpoint stalled again, the signature and the thumbnails below can come from
    // nowhere but memory.
    server.faults().stall("/friend/find");
    ResponsiveUtil::push(mainWindow(), profileOf(peer));
    ASSERT_TRUE(sees("慢慢来"));
    WAIT_FOR(thumbnails() == 4);
    EXPECT_EQ(server.requestCount("/poster/friend/page"), momentRequests);
    server.faults().release();
}

TEST_F(Profiles, MomentsThatArriveAfterThePageHasClosedAreRemembered)
{
    posters.add(peer, "1", {picture(1)}, 1000);
    launchSynced();
    // The moments alone are held back, so the page opens as usual and is closed while their answer
    // is outstanding.
    server.faults().stall("/poster/friend/page");
    ResponsiveUtil::push(mainWindow(), profileOf(peer));
    WAIT_FOR(server.faults().stalledCount("/poster/friend/page") > 0);
    press(Qt::Key_Escape);
    ASSERT_TRUE(seesNo("个人主页"));
    server.faults().release();
    // The lookup gives null until the late answer has been stored under the user's id; the size is
    // read only after that.
    WAIT_FOR(UserProfileMemory::moments().find(peerId) != nullptr);
    EXPECT_EQ(UserProfileMemory::moments().find(peerId)->size(), 1);

    ResponsiveUtil::push(mainWindow(), profileOf(peer));
    WAIT_FOR(thumbnails() == 1);
    // The count is still 1, so the second visit took its picture from memory.
    EXPECT_EQ(server.requestCount("/poster/friend/page"), 1);
}

TEST_F(Profiles, ANarrowWindowReplacesTheProfileWithTheChat)
{
    // In a narrow window the profile is a route of its own, so this test follows the location
    // instead of a pop-over.
    launchSynced(narrowWindow);
    routerProvider().push(profileOf(peer));
    ASSERT_TRUE(sees("音视频通话"));
    click("发消息");
    WAIT_FOR(location() == "/chat");
    EXPECT_EQ(routerProvider().location().query()["id"].text(), chat);
    // Going back from the chat must not lead to the profile, because the chat took its place in
    // the history instead of being put on top.
    routerProvider().pop();
    WAIT_FOR(location() != "/chat");
    EXPECT_NE(location(), "/user_profile");

    // The service account is always written to, friend or not.
    routerProvider().push(profileOf(devserver::demo::customerService));
    ASSERT_TRUE(sees("发消息"));
    EXPECT_FALSE(isShown("加为好友"));
    EXPECT_FALSE(isShown("音视频通话"));
    click("发消息");
    WAIT_FOR(location() == "/chat");
    EXPECT_EQ(routerProvider().location().query()["id"].text(), devserver::World::chatOf(me, 1));
}

TEST_F(Profiles, TheCallSheetWaitsForTheRunningCallAndAStrangerIsAddedWithHisSource)
{
    launchSynced(narrowWindow);
    routerProvider().push(profileOf(peer));
    ASSERT_TRUE(sees("音视频通话"));
    // Setting the provider stands in for a running call without starting one.
    callInProgressProvider().set(true);
    click("音视频通话");
    ASSERT_TRUE(sees("正在语音/视频通话，无法再次发起"));
    // The sheet stayed closed. The page's own button and the notice both contain these characters,
    // so the check relies on whole texts being compared.
    EXPECT_FALSE(isShown("视频通话"));
    callInProgressProvider().set(false);
    click("音视频通话");
    click("视频通话");
    WAIT_FOR(location() == "/chat_private_video");
    const Json call = routerProvider().location().query();
    EXPECT_EQ(call["mode"].text(), "video");
    EXPECT_EQ(call["sessionId"].text(), chat);
    EXPECT_EQ(call["targetId"].text(), peerId);
    // The call covers the window; it ends before the next profile.
    click("挂断");
    WAIT_FOR(!callInProgressProvider().get());

    const QString stranger = QString::number(peer + 1);
    routerProvider().push(Path("/user_profile").with("id", stranger).with("source", 3));
    click("加为好友");
    WAIT_FOR(location() == "/add_friend");
    // The source went in as a number and arrives as text. Comparing the whole object also shows
    // that nothing else is handed over.
    EXPECT_EQ(routerProvider().location().query().object(), (QJsonObject{{"userId", stranger}, {"source", "3"}}));
}

TEST_F(Profiles, AStrangerIsAskedOfTheServerAndTheNextAccountSeesNothingOfTheFormer)
{
    const devserver::UserId other = peer + 1;
    // A group of the same number as the user, with a conversation of its own.
    devserver::Group& twin = world.createGroup("同号群", other, {me}, peer);
    // The group's own picture lets the test notice if the user's new one is written over it.
    twin.fields["headImage"] = devserver::publishPicture(server, "g.png", [] { return devserver::paintEmblem(5); });
    world.send(other, devserver::World::chatOf(twin), {"群里好"});
    // The remark belongs to the first account alone, so seeing it later would mean that something
    // of that account was left over.
    world.home(me).friends[peer].fields["remarkNickName"] = "老同学";
    posters.add(peer, "1", {picture(1)}, 1000);

    launchSynced();
    ResponsiveUtil::push(mainWindow(), profileOf(peer));
    ASSERT_TRUE(sees("老同学"));
    WAIT_FOR(thumbnails() == 1);
    press(Qt::Key_Escape);
    ASSERT_TRUE(seesNo("个人主页"));

    await(CurrentUserNotifier::instance().logout());
    click("使用账号登录");
    fill("请输入账号", server.accounts().at(other).phone);
    fill("请输入密码", devserver::demo::password);
    click("我已阅读并同意");
    click("登录");
    WAIT_FOR(currentUserId() == QString::number(other));
    // `other` knows the user only from a chat, and the group by its own picture.
    const QString strangerChat = devserver::World::chatOf(other, peer);
    world.send(peer, strangerChat, {"你好"});
    // The group's avatar has to be there before it is read as the baseline below; otherwise two
    // empty values could be compared.
    WAIT_FOR(session(strangerChat).sessionId == strangerChat && !session("group_" + peerId).avatar.isEmpty());
    // The sign-in has led to the main page, which would close a pop-over opened before.
    WAIT_FOR(location() == "/");
    settle();
    const QString groupAvatar = session("group_" + peerId).avatar;
    const QString avatar = devserver::publishPicture(server, "b.png", [] { return devserver::paintAvatar(6); });
    // The picture changes after the baseline is read, so the sessions can learn of it only through
    // the profile that is opened next.
    server.accounts().at(peer).profile["headImage"] = avatar;

    const int momentRequests = server.requestCount("/poster/friend/page");
    // Someone who is no friend is loaded from /user/find instead of /friend/find. While that is
    // held, whatever the page shows comes from this device.
    server.faults().stall("/user/find");
    ResponsiveUtil::push(mainWindow(), profileOf(peer));
    WAIT_FOR(server.faults().stalledCount("/user/find") > 0);
    EXPECT_FALSE(isShown("老同学"));
    EXPECT_EQ(thumbnails(), 0);
    server.faults().release();
    ASSERT_TRUE(sees("加为好友"));
    EXPECT_EQ(server.lastRequest("/user/find").path, "/user/find/" + peerId);
    // The private chat takes the new picture first; after that it means something that the group
    // with the same number has kept its own.
    WAIT_FOR(session(strangerChat).avatar == avatar);
    EXPECT_EQ(session("group_" + peerId).avatar, groupAvatar);
    EXPECT_FALSE(isShown("老同学"));
    EXPECT_EQ(thumbnails(), 0);
    // The count is unchanged: moments that a stranger does not share are not even asked for.
    EXPECT_EQ(server.requestCount("/poster/friend/page"), momentRequests);
}

TEST_F(Profiles, AStrangerWhoSharesShowsHisLatestMoments)
{
    const devserver::UserId stranger = peer + 1;
    server.accounts().at(stranger).profile["allowStrangerViewRecentTen"] = true;
    posters.add(stranger, "1", {picture(1)}, 1000);
    launchSynced();
    ResponsiveUtil::push(mainWindow(), profileOf(stranger));
    ASSERT_TRUE(sees("加为好友"));
    WAIT_FOR(thumbnails() == 1);
    EXPECT_TRUE(isShown("翎友动态"));
    click("查看翎圈");
    const QString feedTitle = server.accounts().at(stranger).nickName() + "的翎圈";
    ASSERT_TRUE(sees(feedTitle));
    // The first Escape closes the feed that lies over the profile, the second one the profile
    // itself.
    press(Qt::Key_Escape);
    ASSERT_TRUE(seesNo(feedTitle));
    // A stranger's preview is asked anew on every visit.
    press(Qt::Key_Escape);
    ASSERT_TRUE(seesNo("个人主页"));
    // Counted after both have closed, so requests made by the feed are in the baseline and the
    // next visit must add exactly one.
    const int asked = server.requestCount("/poster/friend/page");
    ResponsiveUtil::push(mainWindow(), profileOf(stranger));
    WAIT_FOR(server.requestCount("/poster/friend/page") == asked + 1);
}

TEST_F(Profiles, TheOwnProfileOpensTheLevelDialog)
{
    server.accounts().at(me).profile["userLevel"] = 3;
    server.accounts().at(me).profile["beautifulMark"] = "666999";
    launchSynced();
    // The own profile is opened by the flag alone, without an id.
    ResponsiveUtil::push(mainWindow(), Path("/user_profile").with("isSelf", true));
    ASSERT_TRUE(sees("等级:3"));
    EXPECT_FALSE(isShown("发消息"));
    EXPECT_FALSE(isShown("加为好友"));
    click("等级");
    ASSERT_TRUE(sees("我的等级"));
    EXPECT_TRUE(isShown("ID:  666999"));
    // Level 3 was set above, and four days is the result of daysToNextLevel(3).
    EXPECT_TRUE(isShown("距离下次升级还有4天"));
    EXPECT_TRUE(isShown("⚡️ 升级加速中"));
    click("我已知晓");
    ASSERT_TRUE(seesNo("我的等级"));
}

} // namespace ondrel::test
