/*
 * Checks the personal tab on two levels: plain rule functions fed with literal values, and the
 * running window driven by the texts it shows. The window tests share a fixture that edits the
 * account straight in the devserver's memory before the launch, so the app learns of it through
 * its own requests. A test then launches, opens the tab and compares the screen with the providers
 * and with what the server received. Faults set on the server fail, replace or hold back answers,
 * and they must be in place before the click or push that sends the request.
 */
#include "core/people/profile.h"
#include "devserver/accounts.h"
#include "devserver/pictures.h"
#include "devserver/wallets.h"
#include "features/profile/me/me_rules.h"
#include "services/account/account_providers.h"
#include "services/account/current_user_notifier.h"
#include "services/account/own_profile_saver.h"
#include "services/money/wallet_notifier.h"
#include "shared/providers/shell_providers.h"
#include "shared/theme/theme.h"
#include "support/world_test.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ondrel::test {
namespace {

using Kind = MeMenuStep::Kind;

// The launch is left to the tests, because some of them need a narrow window.
class MeTab : public WorldTest {
protected:
    MeTab()
    {
        // A reference into the server's own account, so that the lines below change what the
        // server answers and not a copy.
        QJsonObject& mine = server.accounts().at(me).profile;
        mine["nickName"] = "林一舟";
        mine["userLevel"] = 6;
        mine["memberLevel"] = 1;
        mine["beautifulMark"] = "666888";
        // The tests on saving build on this 1: one switches it to 0, the other expects it to
        // survive a save that leaves the key out.
        mine["sex"] = 1;
        mine["signature"] = "慢慢来";
        mine["authStatus"] = 1;
    }

    // An ASSERT needs a void function and ends this helper alone, so a test goes on after a
    // failure here. The wallet entry is the sign that the tab is built, which rules the helper out
    // once that entry is hidden.
    void openMeTab()
    {
        click("我的");
        ASSERT_TRUE(sees("我的钱包"));
    }

    // Leaves the current session first, since the login form belongs to a signed-out app. It waits
    // for the new user id and for the home route together, so the caller never acts on a
    // half-finished switch.
    void signInAs(devserver::UserId user)
    {
        await(CurrentUserNotifier::instance().logout());
        click("使用账号登录");
        fill("请输入账号", server.accounts().at(user).phone);
        fill("请输入密码", devserver::demo::password);
        click("我已阅读并同意");
        click("登录");
        WAIT_FOR(currentUserId() == QString::number(user) && location() == "/");
    }

    // Writes a real picture file for the upload and returns its path. The save is checked with
    // EXPECT, because ASSERT cannot be used in a function that returns a value.
    QString picture()
    {
        const QString file = homeDir() + "/face.png";
        EXPECT_TRUE(devserver::paintAvatar(4).save(file));
        return file;
    }

    // The server's own wallet state. Writing to cents moves a balance silently, while change()
    // also pushes an event; the tests use the difference to tell a pushed update from a new
    // request.
    devserver::Wallets& wallets = server.state<devserver::Wallets>();
};

// A missing or unreadable field gets a default, while a readable one is kept even when it is zero.
TEST(MeRules, ReadTheHeaderFromAnyProfile)
{
    // Goes through fromJson, so the reading of the raw keys is tested together with the header
    // made from them.
    const auto headerOf = [](const QJsonObject& profile) { return meHeaderOf(OwnProfile::fromJson(profile)); };
    const MeHeaderFacts none = headerOf({});
    EXPECT_EQ(none.name, "未设置昵称");
    EXPECT_EQ(none.idText, "");
    EXPECT_EQ(none.level, 1);
    EXPECT_EQ(vipBadgeOf(none.vipLevel), "");

    // An empty nickName does not count as a name, so userName is taken. The numeric mark becomes
    // text and hides the id, and the level "0" stays 0 instead of falling back to 1. Badges do not
    // rise with the number: 4 gives vip, while 2 gives svip and 3 zhizunvip.
    const MeHeaderFacts premium = headerOf({{"nickName", ""},
                                            {"userName", "一舟"},
                                            {"beautifulMark", 888888},
                                            {"id", 1024},
                                            {"isBfType", "TRUE"},
                                            {"memberLevel", 4},
                                            {"level", "0"}});
    EXPECT_EQ(premium.name, "一舟");
    EXPECT_EQ(premium.idText, "888888");
    EXPECT_EQ(premium.userId, "1024");
    EXPECT_TRUE(premium.isLiang);
    EXPECT_EQ(vipBadgeOf(premium.vipLevel), "vip");
    EXPECT_EQ(premium.level, 0);

    // Text that is no number gives vipLevel 0 but level 1, the same defaults as a missing field.
    // An isBfType of 2 does not count as true.
    const MeHeaderFacts odd = headerOf({{"userId", "7"}, {"memberLevel", "高级"}, {"userLevel", "x"}, {"isBfType", 2}});
    EXPECT_EQ(odd.idText, "7");
    EXPECT_EQ(odd.vipLevel, 0);
    EXPECT_EQ(odd.level, 1);
    EXPECT_FALSE(odd.isLiang);
    EXPECT_EQ(vipBadgeOf(headerOf({{"memberLevel", "3"}}).vipLevel), "zhizunvip");
    EXPECT_EQ(vipBadgeOf(headerOf({{"memberLevel", 2}}).vipLevel), "svip");

    // Before the server has answered, the stored user stands in; a user without a premium number shows his id.
    const UserEntity user{.userId = "10001", .nickname = "林", .vipStatus = 2, .isBfType = 1};
    // Dereferencing is allowed here because a stored user is given; with neither profile nor user
    // the result is empty, as the last check of this test shows.
    const MeHeaderFacts fromRow = meHeaderOf(*meProfileOf(std::nullopt, user, "http://a/frame.png"));
    EXPECT_EQ(fromRow.idText, "10001");
    EXPECT_EQ(fromRow.name, "林");
    EXPECT_EQ(fromRow.frame, "http://a/frame.png");
    EXPECT_TRUE(fromRow.isLiang);
    EXPECT_EQ(vipBadgeOf(fromRow.vipLevel), "svip");
    // A loaded profile wins over the stored user, so the id is 1 and not 10001.
    EXPECT_EQ(meProfileOf(OwnProfile::fromJson(QJsonObject{{"id", 1}}), user, {})->userId, "1");
    EXPECT_EQ(meProfileOf(std::nullopt, std::nullopt, {}), std::nullopt);
}

// In a narrow window the entries are pushed with their route unchanged. On the desktop they are
// selected for the pane, apart from the download page, which is still pushed, and chats, which
// open by session.
TEST(MeRules, OpenEachEntryWhereTheLayoutWantsIt)
{
    // The own id passed below is 10001, so "/chat?id=1" becomes the session "p2p_1_10001", while a
    // sessionId is taken as it stands. A chat route with neither parameter names no session and is
    // treated like an ordinary entry.
    const struct {
        QString route;
        bool desktop;
        MeMenuStep step;
    } cases[] = {
        {"/favorites", true, {Kind::Select, "/favorites"}},
        {"/favorites", false, {Kind::Push, "/favorites"}},
        {"/app_download", true, {Kind::Push, "/app_download"}},
        {"/chat?id=1", true, {Kind::OpenChat, "p2p_1_10001"}},
        {"/chat?sessionId=group_7", true, {Kind::OpenChat, "group_7"}},
        {"/chat?x=1", true, {Kind::Select, "/chat?x=1"}},
        {"/chat?id=1", false, {Kind::Push, "/chat?id=1"}},
    };
    for (const auto& [route, desktop, step] : cases) {
        // Adds the route to a failure message, which would otherwise show just the two steps.
        SCOPED_TRACE(route.toStdString());
        EXPECT_EQ(meMenuStepOf(route, desktop, "10001"), step);
    }
    // The flag says whether the amount may be seen. When it is false the amount has no influence
    // on the text, not even on its length.
    EXPECT_EQ(balanceText(0, true), "¥0.00");
    EXPECT_EQ(balanceText(12.5, true), "¥12.50");
    EXPECT_EQ(balanceText(12.5, false), "****");
    // Without a link there is no text at all, rather than a prefix with nothing behind it.
    EXPECT_EQ(shareTextOf(""), "");
    EXPECT_EQ(shareTextOf("https://a.example/d"), "OndrelAPP下载链接：https://a.example/d");
    // A background that is not http names an asset or nothing, never a file.
    EXPECT_EQ(meBackgroundOf("/etc/passwd", true), "");
    EXPECT_EQ(meBackgroundOf("assets/images/me/card_bg.png", true), "assets/images/me/card_bg.png");
    EXPECT_EQ(meBackgroundOf("https://a/b.jpg", false), "https://a/b.jpg");
    // With no background given, the flag alone decides the result, so its two values must not lead
    // to the same one.
    EXPECT_NE(meBackgroundOf("", true), meBackgroundOf("", false));

    // The addresses may stand at the top level or under "data". A lone url serves as both picture
    // and thumbnail, and an empty address counts as none, so the caller gets no picture instead of
    // a blank one.
    const auto uploaded = [](const char* reply) { return uploadedPictureOf(Json::parse(reply)); };
    EXPECT_EQ(uploaded(R"({"data": {"url": "http://a/1.png"}})"),
              (UploadedPicture{"http://a/1.png", "http://a/1.png"}));
    EXPECT_EQ(uploaded(R"({"originUrl": "http://a/2.png", "thumbUrl": "http://a/2t.png"})"),
              (UploadedPicture{"http://a/2.png", "http://a/2t.png"}));
    EXPECT_EQ(uploaded(R"({"data": {"originUrl": ""}})"), std::nullopt);
    EXPECT_EQ(uploaded("null"), std::nullopt);
}

// The balance is looked for at the top level, then under "data", and a bare number is accepted
// too. A null counts as absent, so the search goes on: null outside and 1 inside gives 1.
TEST(WalletRules, TakeOnlyANumberAsTheBalance)
{
    const auto balance = [](const char* data) { return WalletNotifier::balanceIn(Json::parse(data)); };
    EXPECT_EQ(balance(R"({"balance": 12})"), 12.0);
    EXPECT_EQ(balance(R"({"data": {"balance": 3.5}})"), 3.5);
    EXPECT_EQ(balance(R"({"balance": null, "data": {"balance": 1}})"), 1.0);
    EXPECT_EQ(balance("7"), 7.0);
    EXPECT_EQ(balance(R"({"balance": null, "data": "x"})"), std::nullopt);
    EXPECT_EQ(balance(R"({"code": 200})"), std::nullopt);
    EXPECT_EQ(balance("[1]"), std::nullopt);
    // A balance that is present but of the wrong type throws, unlike a missing one, which gives
    // nothing. The text "3.5" is not converted.
    EXPECT_THROW(balance(R"({"balance": "3.5"})"), Error);
    EXPECT_THROW(balance(R"({"balance": [3]})"), Error);

    // The devserver's balances outlast a restart; one that never moved is the starting one.
    devserver::Wallets kept;
    // A negative amount shows that the sign survives saving and loading as well.
    kept.cents[10002] = -50;
    devserver::Wallets restarted;
    restarted.load(Json(kept.save()));
    EXPECT_EQ(restarted.balanceOf(10002), -50);
    EXPECT_EQ(restarted.balanceOf(10003), devserver::Wallets::startingCents);
}

// The body starts from the loaded profile and the user's answers are laid over it. With nothing
// loaded it holds just what was really given, so that blanks cannot wipe stored values.
TEST(ProfileSaveRules, SendOnlyWhatTheUserGaveWhileNothingHasLoaded)
{
    const QJsonObject loaded{{"id", 1}, {"phone", "138****0001"}, {"sex", 2}, {"headImage", "http://a/old.png"}};
    // The name is trimmed, and the empty signature is sent because a loaded one may be cleared on
    // purpose. The id and phone go back untouched. Only a new thumbnail is given, so the old
    // headImage stays beside it.
    const QJsonObject full = updateBody(
        {.loaded = loaded, .nickName = "  阿舟 ", .sex = 0, .signature = "", .headImageThumb = "http://a/t.png"});
    EXPECT_EQ(full, (QJsonObject{{"id", 1},
                                 {"phone", "138****0001"},
                                 {"nickName", "阿舟"},
                                 {"sex", 0},
                                 {"signature", ""},
                                 {"headImage", "http://a/old.png"},
                                 {"headImageThumb", "http://a/t.png"}}));

    // After a failed load neither a sex nor a signature overwrites the stored ones, unless the user gave one.
    EXPECT_EQ(updateBody({.nickName = "阿舟", .signature = "  "}), (QJsonObject{{"nickName", "阿舟"}}));
    // Sex is optional in the draft, which keeps "not given" apart from the valid value 0.
    EXPECT_EQ(updateBody({.nickName = "阿舟", .sex = 1, .signature = "嗨"}),
              (QJsonObject{{"nickName", "阿舟"}, {"sex", 1}, {"signature", "嗨"}}));
    // An empty answer is the whole envelope: no profile, and none of its keys go back.
    const QJsonObject envelope{{"code", 200}, {"msg", "ok"}, {"data", QJsonValue::Null}};
    // What makes a profile is an id: the envelope has none, while a lone userId is enough.
    EXPECT_FALSE(isOwnProfile(envelope));
    EXPECT_TRUE(isOwnProfile({{"userId", "10001"}}));
    EXPECT_EQ(updateBody({.loaded = envelope, .nickName = "阿舟"}), (QJsonObject{{"nickName", "阿舟"}}));

    EXPECT_EQ(draftRefusal({.nickName = "   "}), "昵称不能为空");
    // Twenty characters are the last length accepted, and 21 the first refused. A name of spaces
    // is refused as empty, not as a name of length 3.
    EXPECT_EQ(draftRefusal({.nickName = QString(21, 'a')}), "昵称长度不能超过20个字符");
    EXPECT_EQ(draftRefusal({.nickName = QString(20, 'a')}), std::nullopt);
}

// Walks one session through a push, a change of account and a failed change. The amounts differ at
// each stage, so a stale answer can be recognised on the screen.
TEST_F(MeTab, TheHeaderAndTheBalanceFollowTheServerAndTheAccount)
{
    launchSynced();
    // The launch alone does not ask for the balance; opening the tab does.
    EXPECT_EQ(server.requestCount("/wallet/account"), 0);
    openMeTab();
    ASSERT_TRUE(sees("林一舟"));
    EXPECT_TRUE(isShown("LV.6"));
    EXPECT_TRUE(isShown("ID:666888"));
    EXPECT_TRUE(isShown("****"));
    // The request goes out although the amount is masked, so uncovering it needs no second one.
    WAIT_FOR(server.requestCount("/wallet/account") == 1);
    click("显示余额");
    ASSERT_TRUE(sees("¥12.00"));
    EXPECT_FALSE(selectedMeMenuRouteProvider().get()) << "the eye is no way to the wallet";

    click("复制ID");
    ASSERT_TRUE(sees("ID已复制"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "666888");
    click("等级");
    ASSERT_TRUE(sees("我的等级"));
    click("我已知晓");
    ASSERT_TRUE(seesNo("我的等级"));

    // A payment elsewhere is pushed, and the balance follows at once.
    wallets.change(server, me, 550);
    // 1200 cents and the pushed 550 make 1750.
    ASSERT_TRUE(sees("¥17.50"));
    // Another visit asks nothing; the balance stays unmasked.
    click("翎聊");
    click("我的");
    ASSERT_TRUE(sees("¥17.50"));
    // One request came from opening the tab and one from the push.
    EXPECT_EQ(server.requestCount("/wallet/account"), 2);

    // An answer for the account that has gone is dropped, and the next account starts from nothing.
    wallets.cents[peer] = 300;
    // Holds the answers back, so that the request for the old account is still open while the
    // other one signs in. Its 1850 cents would read ¥18.50.
    server.faults().stall("/wallet/account");
    wallets.change(server, me, 100);
    WAIT_FOR(server.faults().stalledCount("/wallet/account") == 1);
    signInAs(peer);
    // Read before the tab is opened, when nothing has been asked for the new account yet.
    EXPECT_EQ(walletProvider()->balance, 0);
    openMeTab();
    // The new account's request is held too, so two are waiting. The zero uncovered next is
    // therefore the start value and not an answer.
    WAIT_FOR(server.faults().stalledCount("/wallet/account") == 2);
    click("显示余额");
    ASSERT_TRUE(sees("¥0.00"));
    server.faults().release();
    ASSERT_TRUE(sees("¥3.00"));
    // Gives the late answer time to arrive; without the wait the checks below could pass before it
    // had a chance to do harm.
    settle();
    EXPECT_EQ(walletProvider()->balance, 3.0);
    EXPECT_FALSE(isShown("¥18.50"));

    // A failed switch comes back to the same account, whose balance the tab asks again rather than keep the 0.
    wallets.cents[peer] = 400;
    // Fails one request for the profile, which breaks the login below after it has started. The
    // 400 cents were written without a push, so the ¥4.00 expected later can come only from a new
    // request.
    server.faults().fail("/user/self", "服务器开小差了", 500, 1);
    EXPECT_THROW(await(CurrentUserNotifier::instance().loginSuccess(server.accounts().issueTokens(me).toJson())),
                 std::exception);
    WAIT_FOR(currentUserId() == QString::number(peer));
    openMeTab();
    // Every change of account masks the balance again.
    ASSERT_TRUE(sees("****"));
    click("显示余额");
    ASSERT_TRUE(sees("¥4.00"));

    // The review build shows neither banners nor the wallet.
    isLaunchProvider().set(1);
    ASSERT_TRUE(seesNo("我的钱包"));
    EXPECT_FALSE(isShown("会员中心"));
    EXPECT_TRUE(isShown("我的收藏"));
}

// Several pushes arrive while the first request hangs. The screen has to reach the newest amount
// without that answer and must ignore it afterwards.
TEST_F(MeTab, ABurstOfFundEventsLeavesOnlyTheNewestRequestToAnswer)
{
    launchSynced();
    openMeTab();
    click("显示余额");
    ASSERT_TRUE(sees("¥12.00"));
    QObject watcher;
    QList<double> balances;
    // Records the balance at each notification, because a wrong amount that flashes by between two
    // checks would not be noticed on the screen.
    walletProvider().listen(&watcher, [&] { balances.append(walletProvider()->balance); });

    // Holds one request only, so those caused by the next two changes are answered normally.
    server.faults().stall("/wallet/account", 1);
    wallets.change(server, me, 100);
    WAIT_FOR(server.faults().stalledCount("/wallet/account") == 1);
    wallets.change(server, me, 200);
    wallets.change(server, me, 300);
    // 1200 cents and the changes of 100, 200 and 300 make 1800.
    ASSERT_TRUE(sees("¥18.00"));
    // The first request is no longer waited for: what it would bring now never shows.
    wallets.cents[me] = 9900;
    // The balance was set to 9900 without a push, so an amount of 99.00 could stem from the
    // released request alone. The change that follows makes it 10000 and brings ¥100.00 by a
    // request of its own.
    server.faults().release();
    wallets.change(server, me, 100);
    ASSERT_TRUE(sees("¥100.00"));
    settle();
    EXPECT_FALSE(balances.contains(99.0)) << balances.size();
}

TEST_F(MeTab, AtTheLargestSizeTheDesktopColumnStillShowsTheIdAndTheBannersWhole)
{
    launchSynced();
    fontSizeScaleProvider().set(1.3);
    openMeTab();
    for (const char* text : {"ID:666888", "会员中心", "翎商城"}) {
        const QWidget* shown = find(text).widget;
        // A widget narrower than its size hint has less room than its text asks for and would cut
        // it.
        EXPECT_GE(shown->width(), shown->sizeHint().width()) << text;
    }
}

// The selected route decides what the pane shows, so choosing an entry replaces the one before it.
TEST_F(MeTab, TheDesktopPaneShowsOneEntryAtATimeAndTheServiceChatOpensInItsTab)
{
    launchSynced();
    openMeTab();
    EXPECT_FALSE(isShown("APP下载"));
    EXPECT_FALSE(isShown("分享APP"));
    click("我的收藏");
    WAIT_FOR(selectedMeMenuRouteProvider().get() == "/favorites");
    click("关于我们");
    WAIT_FOR(selectedMeMenuRouteProvider().get() == "/about_us");
    EXPECT_FALSE(isShown("未知路由: /favorites"));

    // The flag is set and cleared again, since the mark must follow it both ways.
    patchReadyProvider().set(true);
    ASSERT_TRUE(sees("新版本"));
    patchReadyProvider().set(false);
    ASSERT_TRUE(seesNo("新版本"));

    click("官方客服");
    WAIT_FOR(currentTabProvider().get() == 0);
    // The entry names user 1, and the desktop turns that into the session between him and the
    // signed-in user.
    EXPECT_EQ(selectedSessionIdProvider().get(), devserver::World::chatOf(me, 1));
    // Leaving for the chat tab does not clear the pane, which still holds its entry on return.
    EXPECT_EQ(selectedMeMenuRouteProvider().get(), "/about_us");

    // The first page of the pane closes it.
    click("我的");
    click("编辑");
    ASSERT_TRUE(sees("编辑个人资料"));
    click("返回");
    WAIT_FOR(!selectedMeMenuRouteProvider().get());
}

TEST_F(MeTab, ANarrowWindowPushesEachEntryAndSharesTheDownloadPage)
{
    qputenv("ONDREL_DOWNLOAD_PAGE_URL", "https://ondrel.example/download");
    launchSynced(narrowWindow);
    openMeTab();
    click("分享APP");
    ASSERT_TRUE(sees("已复制分享链接，请发送给分享对象"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "OndrelAPP下载链接：https://ondrel.example/download");
    click("APP下载");
    WAIT_FOR(location() == "/app_download");
    // Returns to the tab, because the next entry is clicked there.
    routerProvider().pop();
    click("官方客服");
    WAIT_FOR(location() == "/chat");
    // The pushed route keeps its query, where the desktop would have opened a session instead.
    EXPECT_EQ(routerProvider().location().query()["id"].text(), "1");
    qunsetenv("ONDREL_DOWNLOAD_PAGE_URL");
}

TEST_F(MeTab, ASavedProfileReachesTheServerTheSessionAndTheHeader)
{
    launchSynced();
    openMeTab();
    click("编辑");
    // The form is filled when the profile has been loaded, so the first field is awaited before
    // the others are read.
    WAIT_FOR(textOf("请输入昵称") == "林一舟");
    EXPECT_EQ(textOf("请输入个性签名"), "慢慢来");
    EXPECT_TRUE(isShown("审核中"));
    EXPECT_TRUE(isShown(devserver::maskedPhone(server.accounts().at(me).phone)));

    // The phone page changes the profile; on return the page shows what the server now says.
    server.accounts().at(me).profile["phone"] = "13900000009";
    click("绑定手机");
    ASSERT_TRUE(sees("当前绑定的手机号"));
    press(Qt::Key_Escape);
    // The number was changed behind the app's back, so it can appear only if the page asks again
    // on return.
    ASSERT_TRUE(sees("13900000009"));
    EXPECT_TRUE(isShown("编辑个人资料"));

    const QString face = picture();
    // Three uploads follow: one refused, one answered without any address, one real. Both faults
    // last for a single request, which lets the third through.
    server.faults().fail("/image/upload", "存储已满", 500, 1);
    click("头像");
    chooseFiles({face});
    ASSERT_TRUE(sees("上传异常: 存储已满"));
    server.faults().answer("/image/upload", QJsonObject{{"name", "face.png"}}, 1);
    click("头像");
    chooseFiles({face});
    ASSERT_TRUE(sees("上传失败: 无法解析返回的图片地址"));
    click("头像");
    chooseFiles({face});
    ASSERT_TRUE(sees("上传成功"));
    EXPECT_EQ(server.lastRequest("/image/upload").query["isPermanent"].text(), "true");

    ASSERT_TRUE(refusesBlankThenTheServer({.field = "请输入昵称",
                                           .button = "保存修改",
                                           .path = "/user/update",
                                           .blankRefusal = "昵称不能为空",
                                           .text = "山里人",
                                           .reason = "昵称含有敏感词",
                                           .failure = "保存失败: 昵称含有敏感词"}));
    // A refused save leaves the page open with its input. The name typed here is the one the
    // successful save sends below.
    EXPECT_TRUE(isShown("编辑个人资料"));

    // Counted before the save, because a successful one is expected to open a new connection.
    const int sockets = server.sockets().acceptedCount();
    click("女");
    click("保存修改");
    ASSERT_TRUE(sees("保存成功"));
    const devserver::Request update = server.lastRequest("/user/update");
    EXPECT_TRUE(update.wasEnciphered);
    EXPECT_EQ(update.body["nickName"].text(), "山里人");
    EXPECT_EQ(update.body["sex"].integer(), 0);
    EXPECT_EQ(update.body["phone"].text(), "13900000009") << "the loaded profile goes back as it came";
    // The upload only yields an address; the account gets the new picture when the update carries
    // it as headImage.
    const QString avatar = update.body["headImage"].text();
    EXPECT_TRUE(avatar.startsWith(server.apiUrl())) << avatar.toStdString();
    EXPECT_EQ(server.accounts().at(me).headImage(), avatar);
    WAIT_FOR(!selectedMeMenuRouteProvider().get());
    ASSERT_TRUE(sees("山里人"));
    WAIT_FOR(server.sockets().acceptedCount() > sockets);
    EXPECT_EQ(rawUserProfileProvider().get()["nickName"].text(), "山里人");
}

// The load fails after a good launch, so the form is empty although the server holds a full
// profile. What was not loaded must be left out of the update.
TEST_F(MeTab, ASaveAfterAFailedLoadKeepsTheStoredSexAndSignatureAndOutlivesItsPage)
{
    launchSynced(narrowWindow);
    openMeTab();
    // Set after the launch, whose own request for the profile must succeed.
    server.faults().fail("/user/self", "服务器开小差了", 500, 1);
    click("编辑");
    ASSERT_TRUE(sees("保存修改"));
    EXPECT_EQ(textOf("请输入昵称"), "");
    fill("请输入昵称", "新名字");
    // Keeps the save open long enough to leave the page while it is still running.
    server.faults().stall("/user/update");
    click("保存修改");
    WAIT_FOR(server.faults().stalledCount("/user/update") == 1);
    // The page closes before the server has answered; the save still ends with its toast and the new profile.
    click("返回");
    WAIT_FOR(location() != "/edit_profile");
    server.faults().release();
    ASSERT_TRUE(sees("保存成功"));
    const devserver::Request update = server.lastRequest("/user/update");
    // A missing key makes the server keep its value; a blank or a default sent instead would
    // overwrite it.
    EXPECT_FALSE(update.body.contains("sex"));
    EXPECT_FALSE(update.body.contains("signature"));
    EXPECT_EQ(server.accounts().at(me).profile["sex"].toInt(), 1);
    EXPECT_EQ(server.accounts().at(me).profile["signature"].toString(), "慢慢来");
    ASSERT_TRUE(sees("新名字"));

    // An empty answer loads nothing either, and none of its envelope goes back.
    server.faults().answer("/user/self", QJsonValue::Null, 1);
    click("编辑");
    ASSERT_TRUE(sees("保存修改"));
    EXPECT_EQ(textOf("请输入昵称"), "");
    fill("请输入昵称", "又一个名字");
    click("保存修改");
    // The count tells this save from the first, whose request is already recorded.
    WAIT_FOR(server.requestCount("/user/update") == 2 && location() != "/edit_profile");
    ASSERT_TRUE(sees("又一个名字"));
    const devserver::Request empty = server.lastRequest("/user/update");
    // Comparing the whole list of keys also catches envelope keys such as code or msg.
    EXPECT_EQ(empty.body.object().keys(), QStringList{"nickName"});
    EXPECT_EQ(server.accounts().at(me).profile["sex"].toInt(), 1);
}

} // namespace
} // namespace ondrel::test
