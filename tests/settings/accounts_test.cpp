/*
 * Checks the network check, the real-name form and the switching of saved accounts, first as plain
 * rules and then as journeys through the window. The rule tests are mostly tables in which each
 * row holds an input and the exact level or text expected for it. The journeys run against the
 * development server and use its faults to hold or fail single endpoints at a chosen moment, such
 * as an answer that is still under way when its account or page goes. What counts afterwards is
 * what the window shows, what is stored and how often the server was asked.
 */
#include "core/database/app_database.h"
#include "core/database/user_store.h"
#include "core/network/multi_account_manager.h"
#include "core/network/secure_storage_helper.h"
#include "devserver/pictures.h"
#include "devserver/real_names.h"
#include "devserver/wallets.h"
#include "features/settings/accounts/real_name_rules.h"
#include "features/settings/accounts/switch_account_rules.h"
#include "features/settings/network/network_check_rules.h"
#include "services/account/account_bound.h"
#include "services/account/current_user_notifier.h"
#include "shared/navigation/navigator.h"
#include "shared/widgets/toast_util.h"
#include "support/world_test.h"

#include <QChildEvent>
#include <QClipboard>
#include <QGuiApplication>

namespace ondrel::test {
namespace {

using NetworkCheck::Level;

TEST(NetworkCheckRules, EachCheckGivesItsLevelAndDetail)
{
    // "utun0" marks a VPN and makes the first row weak although Wi-Fi was found. "WLAN0" shows
    // that case does not matter. "eth0" and "wlp2s0" are not among the recognised names, so the
    // type is unknown.
    const struct {
        QStringList names;
        NetworkCheck::Item item;
    } interfaces[] = {
        {{"lo", "en0", "utun0"}, {"本机网络", Level::Weak, "类型：Wi-Fi\n检测到可能开启了 VPN/代理，可能影响连接速度"}},
        {{"WLAN0", "rmnet_data1"}, {"本机网络", Level::Info, "类型：Wi-Fi + 蜂窝数据"}},
        {{"lo", "eth0", "wlp2s0"}, {"本机网络", Level::Info, "类型：未知"}},
    };
    for (const auto& each : interfaces)
        EXPECT_EQ(NetworkCheck::localNetwork(each.names), each.item) << each.names.join(',').toStdString();

    // The body is read as lines of key=value: the padded address is trimmed, the line without a
    // key is ignored, and of two loc lines the last one wins. 1500 ms is still good; 1501 ms below
    // is weak.
    EXPECT_EQ(NetworkCheck::internet(1500, "fl=1\nip= 1.2.3.4 \n=x\nloc=US\nloc=CN\n"),
              (NetworkCheck::Item{"互联网连通", Level::Good, "可以访问互联网（1500ms）\n出口 IP：1.2.3.4，地区：CN"}));
    // An unreadable body still means that the internet was reached, so only dashes take the place
    // of the address and the region.
    EXPECT_EQ(NetworkCheck::internet(1501, "garbage").level, Level::Weak);
    EXPECT_EQ(NetworkCheck::internet(1501, "garbage").detail, "可以访问互联网（1501ms）\n出口 IP：-，地区：-");

    // The second number of a stat is the pings lost, so 5 times and 1 lost are 6 sent and 1/6, or
    // 17%, lost. That loss alone makes a fast line weak, and half lost makes it bad. An average of
    // 600 ms is good, while 3606 / 6 = 601 is weak. Without any answer there is no average, and 0
    // of 0 must not divide by zero.
    const struct {
        NetworkCheck::PingStat stat;
        Level level;
        QString text;
    } pings[] = {
        {{{600, 600, 600, 600, 600, 600}, 0}, Level::Good, "平均 600ms，最快 600ms，最慢 600ms，丢包 0%（0/6）"},
        {{{600, 600, 600, 600, 600, 606}, 0}, Level::Weak, "平均 601ms，最快 600ms，最慢 606ms，丢包 0%（0/6）"},
        {{{10, 20, 30, 40, 50}, 1}, Level::Weak, "平均 30ms，最快 10ms，最慢 50ms，丢包 17%（1/6）"},
        {{{10, 20, 30}, 3}, Level::Bad, "平均 20ms，最快 10ms，最慢 30ms，丢包 50%（3/6）"},
        {{{}, 6}, Level::Bad, "全部超时/失败（6/6）"},
        {{{}, 0}, Level::Bad, "全部超时/失败（0/0）"},
    };
    for (const auto& each : pings) {
        EXPECT_EQ(NetworkCheck::latencyLevel(each.stat), each.level) << each.text.toStdString();
        EXPECT_EQ(NetworkCheck::latencyText(each.stat), each.text);
    }

    // 500,000 bytes are 4,000,000 bits, which over 4 seconds is 1.0 Mbps; divided by 1024 the size
    // is 488 KB.
    EXPECT_EQ(NetworkCheck::speed(500'000, 4000),
              (NetworkCheck::Item{"下载速度（参考）", Level::Good, "约 1.0 Mbps（488KB / 4.0s）"}));
    // 4,000,000 bits in 4.1 s are about 0.98 Mbps. That rounds to 1.0 but is weak, so the level
    // comes from the unrounded speed.
    EXPECT_EQ(NetworkCheck::speed(500'000, 4100).level, Level::Weak);
    // No data in no time gives zeros instead of a division by zero.
    EXPECT_EQ(NetworkCheck::speed(0, 0).detail, "约 0.0 Mbps（0KB / 0.0s）");
    EXPECT_EQ(NetworkCheck::socket(1501).level, Level::Weak);
}

TEST(NetworkCheckRules, TheConclusionAndTheReport)
{
    const NetworkCheck::Item fine{"a", Level::Good, "x"};
    // The rows follow the precedence. Being offline outweighs good latency, and bad latency comes
    // next. A weak item elsewhere does not lower the result, but a failed socket or weak latency
    // does.
    const struct {
        bool reachable;
        Level latency;
        QList<NetworkCheck::Item> items;
        QString title;
    } cases[] = {
        {false, Level::Good, {fine}, "您的手机当前无法访问互联网"},
        {true, Level::Bad, {fine}, "当前网络连接异常"},
        {true, Level::Good, {fine, {"b", Level::Weak, ""}}, "您的网络状态良好"},
        {true, Level::Good, {fine, NetworkCheck::socketFailed()}, "网络不太稳定"},
        {true, Level::Weak, {fine}, "网络不太稳定"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(NetworkCheck::conclude(each.reachable, each.latency, each.items).title, each.title);

    // 89 milliseconds show that the report pads them to three digits, as .089.
    const QDateTime at(QDate(2025, 3, 4), QTime(5, 6, 7, 89));
    const NetworkCheck::Conclusion good = NetworkCheck::conclude(true, Level::Good, {fine});
    // Each item ends with a blank line, the last one too, and a detail of several lines is kept as
    // it is.
    EXPECT_EQ(NetworkCheck::report(at, "linux 12", good, {fine, {"b", Level::Bad, "1\n2"}}),
              "【网络检测报告】\n时间：2025-03-04 05:06:07.089\n系统：linux 12\n结论：您的网络状态良好\n\n"
              "■ a（正常）\nx\n\n■ b（异常）\n1\n2\n\n");
    // Only the beginning is compared, because the rest depends on the machine that runs the test.
    EXPECT_TRUE(NetworkCheck::systemText().startsWith("linux "));
}

TEST(RealNameRules, MasksAndChecksInOrder)
{
    // The first and last four characters stay, with eight stars between them whatever the length:
    // 18 characters become 16. A value of eight characters has no middle to hide and comes back
    // unchanged.
    EXPECT_EQ(RealNameRules::maskIdCard("11010519491231002X"), "1101********002X");
    EXPECT_EQ(RealNameRules::maskIdCard("12345678"), "12345678");
    // A status written as text is read as a number; a value of another type, or a reply that is no
    // object, gives 0.
    EXPECT_EQ(RealNameRules::statusOf(QJsonObject{{"authStatus", "3"}}), 3);
    EXPECT_EQ(RealNameRules::statusOf(QJsonObject{{"authStatus", QJsonArray{}}}), 0);
    EXPECT_EQ(RealNameRules::statusOf(QJsonArray{}), 0);
    // A numeric time is handed on as text, while null gives no time at all.
    EXPECT_EQ(RealNameRules::authTimeOf(QJsonObject{{"authTime", 1700}}), "1700");
    EXPECT_FALSE(RealNameRules::authTimeOf(QJsonObject{{"authTime", QJsonValue::Null}}));

    using Form = RealNameRules::Form;
    // The checks run in the order of the form: name, number, front photo, back photo. Blanks count
    // as empty. A number of 16 digits or one ending in Y is refused, while 15 digits or a small x
    // at the end pass on to the photo checks. The last row is padded with spaces and still
    // accepted.
    const struct {
        Form form;
        std::optional<QString> refusal;
    } cases[] = {
        {{" ", "110105194912310021", "f", "b"}, "请输入真实姓名"},
        {{"张三", " ", "f", "b"}, "请输入身份证号码"},
        {{"张三", "1101051949123100", "f", "b"}, "身份证号码格式不正确"},
        {{"张三", "11010519491231002Y", "f", "b"}, "身份证号码格式不正确"},
        {{"张三", "11010519491231002x", "", "b"}, "请上传身份证正面照片"},
        {{"张三", "110105491231002", "f", ""}, "请上传身份证反面照片"},
        {{" 张三 ", " 110105194912310021 ", "f", "b"}, std::nullopt},
    };
    for (const auto& each : cases)
        EXPECT_EQ(each.form.refusal(), each.refusal) << each.form.idCardNumber.toStdString();
    // Index 6 is the accepted row, so a row added before it moves the index. The body carries the
    // trimmed values, not what was typed.
    EXPECT_EQ(Json(cases[6].form.body())["idCardNumber"].text(), "110105194912310021");
    EXPECT_EQ(Json(cases[6].form.body())["realName"].text(), "张三");
}

TEST(SwitchAccountRules, TitlesFallBackInOrder)
{
    // The title falls back from the nickname to the login name and then to a fixed text; the
    // subtitle from the premium number to the login name and then to nothing.
    const struct {
        SavedAccount account;
        QString title;
        QString subtitle;
    } cases[] = {
        {{.nickName = "小林", .beautifulMark = "666", .userName = "138"}, "小林", "ID: 666"},
        {{.userName = "138"}, "138", "ID: 138"},
        {{}, "未命名用户", ""},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(SwitchAccountRules::titleOf(each.account), each.title);
        EXPECT_EQ(SwitchAccountRules::subtitleOf(each.account), each.subtitle);
    }
    EXPECT_EQ(SwitchAccountRules::removeQuestion({}), "确定从本设备移除「未命名用户」吗？");
    // The second number is the limit of five saved accounts, which the switch page also states.
    EXPECT_EQ(SwitchAccountRules::addLine(4), "登录其他账号（4/5）");
}

/// Every toast of the window, also those that a later one took the place of.
class ToastLog : public QObject {
public:
    // The filter sits on the main window, so the log must be created after the launch and before
    // the action whose toasts it should catch. Qt drops the filter when this object is destroyed.
    ToastLog() { ToastUtil::navigatorKey()->window()->installEventFilter(this); }

    QStringList shown;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // ChildAdded can arrive while the child is still being constructed. By ChildPolished it is
        // a finished widget, so its object name and accessible name can be read.
        if (event->type() == QEvent::ChildPolished)
            if (auto* toast = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child());
                toast && toast->objectName() == u"toast")
                shown.append(toast->accessibleName());
        // The log only watches; returning false lets the window handle the event as usual.
        return false;
    }
};

// Two accounts that have nothing in common, so a text on the screen tells whose data is shown. The
// constructor seeds both before the test launches the application.
class SavedAccounts : public WorldTest {
protected:
    static constexpr devserver::UserId other = devserver::demo::su;

    SavedAccounts()
    {
        // Each account has a chat, a number and a balance that the other has not.
        for (const auto& [user, friendOf, mark, cents] :
             {std::tuple{me, me + 2, "111111", 3456}, std::tuple{other, me + 3, "222222", 7890}}) {
            world.befriend(user, friendOf);
            world.send(friendOf, devserver::World::chatOf(user, friendOf), {QString("只给%1的").arg(mark)});
            server.accounts().at(user).profile["beautifulMark"] = mark;
            // The balance is kept in cents: 3456 is shown as ¥34.56 and 7890 as ¥78.90.
            wallets.cents[user] = cents;
        }
    }

    devserver::Wallets& wallets = server.state<devserver::Wallets>();

    QString loginOf(devserver::UserId user) { return server.accounts().at(user).profile["userName"].toString(); }
    QString nickOf(devserver::UserId user) { return server.accounts().at(user).profile["nickName"].toString(); }

    /// Signs `user` in beside the one who is signed in now.
    void addAccount(devserver::UserId user)
    {
        // The add mode leaves the present account saved, and the new one becomes the current one.
        routerProvider().push("/login?mode=add");
        fill("请输入账号", loginOf(user));
        fill("请输入密码", devserver::demo::password);
        click("我已阅读并同意");
        click("登录");
        // ASSERT_TRUE needs a function that returns void, and when it fails it leaves just this
        // helper, not the calling test.
        ASSERT_TRUE(sees("登录成功！"));
        WAIT_FOR(currentUserId() == QString::number(user));
    }

    // An account that is not saved gives an empty entry, so callers test for absence by an empty
    // userId or token.
    SavedAccount saved(devserver::UserId user)
    {
        for (const SavedAccount& account : await(MultiAccountManager::getSavedAccounts()))
            if (account.userId == QString::number(user))
                return account;
        return {};
    }
};

TEST_F(SavedAccounts, SwitchesWithoutPasswordAndOnlyTheOtherAccountShows)
{
    launchSignedIn(narrowWindow);
    // The first account's token has to be stored before a second one signs in, since the switch
    // back without a password depends on it.
    WAIT_FOR(saved(me).token.size() > 0);
    addAccount(other);
    // The former account's chat, number and balance are on the main page that the switch goes back to.
    ASSERT_TRUE(sees("只给222222的"));
    click("我的");
    ASSERT_TRUE(sees("ID:222222"));
    click("显示余额");
    ASSERT_TRUE(sees("¥78.90"));
    routerProvider().push("/switch_account");
    ASSERT_TRUE(sees("本设备最多可保存 5 个账号，轻触切换"));
    ASSERT_TRUE(sees(nickOf(me)));
    EXPECT_TRUE(isShown("当前"));
    EXPECT_TRUE(isShown("登录其他账号（2/5）"));
    // The current account's card takes no tap and has no close control.
    click(nickOf(other));
    // Two accounts are listed but there is one close control, the one on the other account's card.
    EXPECT_EQ(findAll("移除账号").size(), 1);

    // Answers for the account that is leaving, held back until it has gone.
    server.faults().stall("/user/self", 1);
    CurrentUserNotifier::instance().refreshSelfInfo();
    server.faults().stall("/wallet/account");
    // Adding 100 cents makes the app ask for the balance again, and that request is the one held.
    // Its answer would be ¥79.90, an amount that can appear only if an answer for the former
    // account gets through.
    wallets.change(server, other, 100);
    WAIT_FOR(server.faults().stalledCount("/user/self") == 1 && server.faults().stalledCount("/wallet/account") == 1);
    // Its work ends before its socket could bring work that runs with the other account's token.
    const QObject watcher;
    // Stays empty if the signal does not come, so the comparison further down also proves that it
    // was sent.
    std::optional<QString> tokenAtLeaving;
    // Reads the token at the moment of the signal. It must still be the leaving account's token,
    // which shows that this account's work is ended before the token changes.
    accountChanged().listen(&watcher, [&] { tokenAtLeaving = SecureStorageHelper::tokenNow(); });

    const ToastLog toasts;
    click(nickOf(me));
    WAIT_FOR(currentUserId() == QString::number(me) && location() == "/");
    EXPECT_EQ(tokenAtLeaving, saved(other).token);
    // The whole list is compared, so a second toast, for instance an error from a request that was
    // cut off, would fail here.
    EXPECT_EQ(toasts.shown, QStringList{"正在切换账号..."});
    // The profile is loaded after the location has changed, so it is waited for separately.
    WAIT_FOR(rawUserProfileProvider()->first("id", "userId").text() == QString::number(me));
    WAIT_FOR(server.sockets().isOnline(me));
    EXPECT_EQ(await(SecureStorageHelper::getToken()), saved(me).token);
    EXPECT_EQ(SecureStorageHelper::readNow(SecureStorageHelper::activeUserIdKey), QString::number(me));
    // Both stay saved, each with its tokens.
    EXPECT_FALSE(saved(other).token.isEmpty());

    // The stalls are lifted only now that the switch is complete, so answers for the former
    // account could do harm from here on; the checks below look for their traces.
    server.faults().clear();
    ASSERT_TRUE(sees("只给111111的"));
    EXPECT_FALSE(isShown("只给222222的"));
    click("我的");
    ASSERT_TRUE(sees("ID:111111"));
    // The next account's balance starts masked, whatever the former one chose.
    ASSERT_TRUE(sees("****"));
    click("显示余额");
    ASSERT_TRUE(sees("¥34.56"));
    settle();
    // Neither the old balance nor the one from the held request may show, nor the former number.
    EXPECT_FALSE(isShown("ID:222222") || isShown("¥79.90") || isShown("¥78.90"));
    EXPECT_EQ(currentUserId(), QString::number(me));
    EXPECT_EQ(rawUserProfileProvider()->first("id", "userId").text(), QString::number(me));
    EXPECT_EQ(await(db().read(store::getUser, QString::number(me)))->nickname, nickOf(me));
    // An empty session id means that the open database has no row for the other account's chat.
    EXPECT_FALSE(session(devserver::World::chatOf(other, me + 3)).sessionId.size());
}

TEST_F(SavedAccounts, ASignedOutAccountNeedsItsPasswordAndAVanishedOneFails)
{
    launchSignedIn(narrowWindow);
    addAccount(other);
    // The second account signs out; its entry keeps its name but not its tokens.
    await(CurrentUserNotifier::instance().logout());
    EXPECT_EQ(saved(other).nickName, nickOf(other));
    EXPECT_TRUE(saved(other).token.isEmpty() && saved(other).refreshToken.isEmpty());
    // Without tokens the switch reports false instead of signing anyone in.
    EXPECT_FALSE(await(MultiAccountManager::switchToAccount(QString::number(other))));

    launchSignedIn(narrowWindow);
    routerProvider().push("/switch_account");
    ASSERT_TRUE(sees("已退出"));
    click(nickOf(other));
    ASSERT_TRUE(sees("请输入密码"));
    EXPECT_EQ(location(), "/login");
    // The login name is filled in from the saved entry, so only the password is left to type.
    EXPECT_EQ(textOf("请输入账号"), loginOf(other));
    routerProvider().pop();

    // An entry that goes behind the page's back fails the switch, and nobody else is signed in.
    ASSERT_TRUE(sees(nickOf(other)));
    // The page is closed and opened again to list the new entry. Removing the entry afterwards
    // leaves its card on the page, which is the state this part needs.
    await(MultiAccountManager::saveOrUpdateAccount({.userId = "424242", .token = "t", .nickName = "幽灵"}));
    routerProvider().pop();
    routerProvider().push("/switch_account");
    ASSERT_TRUE(sees("幽灵"));
    await(MultiAccountManager::removeAccount("424242"));
    // Counts departures from the account. It must stay 0, as a switch that fails may not end the
    // present account's work first.
    int left = 0;
    const QObject watcher;
    accountChanged().listen(&watcher, [&] { ++left; });
    const ToastLog toasts;
    click("幽灵");
    // The star stands for any text, so the reason for the failure is left open.
    ASSERT_TRUE(sees("切换失败：*"));
    EXPECT_EQ(toasts.shown.size(), 1) << toasts.shown.join(',').toStdString();
    EXPECT_EQ(location(), "/switch_account");
    EXPECT_EQ(currentUserId(), QString::number(me));
    EXPECT_EQ(left, 0);
    EXPECT_TRUE(server.sockets().isOnline(me));

    // Removing asks first; cancelling keeps the card.
    click("移除账号");
    // The question names the account, which shows whose card the click has reached.
    ASSERT_TRUE(sees("确定从本设备移除「幽灵」吗？"));
    click("取消");
    ASSERT_TRUE(seesNo("确定从本设备移除「幽灵」吗？"));
    click("移除账号");
    click("确定");
    ASSERT_TRUE(sees("已移除"));
    ASSERT_TRUE(seesNo("幽灵"));
    EXPECT_FALSE(saved(424242).userId.size());
}

class RealName : public WorldTest {
protected:
    // Lets the test act as the reviewer and accept or refuse a submission on the server.
    devserver::RealNames& names = server.state<devserver::RealNames>();

    // Writes a real image file for the file dialog. Each variant has its own name and painting.
    // EXPECT_TRUE is used because ASSERT_TRUE cannot stand in a function that returns a value.
    static QString photo(int variant)
    {
        const QString file = homeDir() + QString("/id%1.png").arg(variant);
        EXPECT_TRUE(devserver::paintLandscape(variant, {160, 100}).save(file));
        return file;
    }
};

TEST_F(RealName, SubmitsReviewsAndResubmitsPrefilled)
{
    launchSignedIn();
    routerProvider().push("/real_name_auth");
    ASSERT_TRUE(sees("请确保上传的身份证照片清晰、完整，信息真实有效"));
    // The spaces around the name are deliberate: the submitted body is later expected without
    // them.
    fill("请输入真实姓名", " 林知远 ");
    fill("请输入身份证号码", "1101051949123100");
    click("提交认证");
    ASSERT_TRUE(sees("身份证号码格式不正确"));
    fill("请输入身份证号码", "11010519491231002x");
    click("提交认证");
    ASSERT_TRUE(sees("请上传身份证正面照片"));
    click("身份证正面");
    chooseFiles({photo(1)});
    // The first upload must have reached the server before the second begins, so that each count
    // belongs to a known photo.
    WAIT_FOR(server.requestCount("/image/upload") == 1);
    click("身份证反面");
    chooseFiles({photo(2)});
    WAIT_FOR(server.requestCount("/image/upload") == 2);
    EXPECT_EQ(server.lastRequest("/image/upload").query["isPermanent"].text(), "true");
    // The second photo counts once its answer is in, not when it reaches the server.
    WAIT_FOR(findAll("删除照片").size() == 2);
    click("提交认证");
    ASSERT_TRUE(sees("审核中"));
    // The mask keeps the small x just as it was typed.
    EXPECT_TRUE(isShown("1101********002x"));
    EXPECT_TRUE(isShown("重新提交"));
    const Json body = server.lastRequest("/realname/auth/submit").body;
    EXPECT_EQ(body["realName"].text(), "林知远");
    EXPECT_TRUE(body["idCardFront"].text().startsWith("http"));
    // Different addresses show that the two photos were not mixed up or sent twice.
    EXPECT_NE(body["idCardFront"].text(), body["idCardBack"].text());

    names.review(me, false, "照片模糊");
    // The review takes place on the server alone, so the page is opened anew to load the result.
    routerProvider().pop();
    routerProvider().push("/real_name_auth");
    ASSERT_TRUE(sees("审核不通过"));
    EXPECT_TRUE(isShown("原因：照片模糊"));
    EXPECT_FALSE(isShown("真实姓名"));
    click("重新提交");
    ASSERT_TRUE(sees("提交认证"));
    EXPECT_EQ(textOf("请输入真实姓名"), "林知远");
    // A photo that is taken away must be given again; a refusal of the server keeps the form.
    click("删除照片");
    click("提交认证");
    ASSERT_TRUE(sees("请上传身份证正面照片"));
    click("身份证正面");
    chooseFiles({photo(3)});
    WAIT_FOR(findAll("删除照片").size() == 2);
    // Just one request fails, so the same form can be submitted again without lifting the fault.
    server.faults().fail("/realname/auth/submit", "系统繁忙", 500, 1);
    click("提交认证");
    ASSERT_TRUE(sees("提交失败：系统繁忙"));
    EXPECT_EQ(textOf("请输入身份证号码"), "11010519491231002x");
    // A reload that fails after an accepted submission keeps the record that was shown.
    server.faults().fail("/realname/auth/info", "服务器开小差了", 500, 1);
    click("提交认证");
    ASSERT_TRUE(sees("审核不通过"));
    EXPECT_TRUE(isShown("原因：照片模糊"));
    // Four loads: the first opening, the reload after the first submission, the second opening,
    // and the failed reload after the accepted resubmission. The refused submission causes none.
    EXPECT_EQ(server.requestCount("/realname/auth/info"), 4);

    names.review(me, true);
    routerProvider().pop();
    routerProvider().push("/real_name_auth");
    ASSERT_TRUE(sees("认证成功"));
    EXPECT_TRUE(isShown("认证时间"));
    EXPECT_FALSE(isShown("重新提交"));
}

TEST_F(RealName, AFailedLoadShowsTheUnknownCard)
{
    launchSignedIn();
    server.faults().fail("/realname/auth/info", "服务器开小差了", 500, 1);
    routerProvider().push("/real_name_auth");
    // The card still has the row for the document number, but since the status is unknown it
    // offers neither the form nor another submission.
    ASSERT_TRUE(sees("证件号码"));
    EXPECT_FALSE(isShown("提交认证") || isShown("重新提交") || isShown("审核中"));
}

// Adds nothing to the world fixture; it gives the journey a test suite name of its own.
class NetworkCheckJourney : public WorldTest {};

TEST_F(NetworkCheckJourney, MeasuresReportsAndEndsWithItsPage)
{
    launchSignedIn();
    routerProvider().push("/network_check");
    ASSERT_TRUE(sees("您的网络状态良好"));
    for (const char* title : {"本机网络", "互联网连通", "网络延迟与丢包", "消息长连接", "下载速度（参考）"})
        EXPECT_TRUE(sees(title));
    EXPECT_TRUE(sees("*出口 IP：127.0.0.1，地区：CN"));
    // One run makes one download, of the same 500,000 bytes that the speed rule was checked with.
    EXPECT_EQ(server.requestCount("/__down"), 1);
    EXPECT_EQ(server.lastRequest("/__down").query["bytes"].text(), "500000");
    click("复制报告");
    ASSERT_TRUE(sees("检测报告已复制，可发送给客服"));
    const QString report = QGuiApplication::clipboard()->text();
    // Time, system version and handshake duration differ from run to run, so only the fixed text
    // around them is compared.
    EXPECT_TRUE(report.startsWith("【网络检测报告】\n时间："));
    EXPECT_TRUE(report.contains("\n系统：linux "));
    EXPECT_TRUE(report.contains("■ 消息长连接（正常）\n握手成功（"));

    // Refused sockets lower the conclusion to unstable, not to offline, because the internet check
    // still succeeds.
    server.sockets().setRefusing(true);
    click("重新检测");
    ASSERT_TRUE(sees("网络不太稳定"));
    EXPECT_TRUE(sees("连接失败/超时：可能导致消息收发延迟、发送失败"));
    server.sockets().setRefusing(false);

    // A trace endpoint that accepts and stays silent gives its failure, not a hang.
    server.faults().stall("/cdn-cgi/trace");
    click("重新检测");
    ASSERT_TRUE(sees("您的手机当前无法访问互联网"));
    server.faults().clear();

    // Closing the page mid-run ends the run with it.
    server.faults().stall("/__down");
    click("重新检测");
    // Waiting until the download is held makes sure that the page is closed in the middle of a run
    // and not before or after it.
    WAIT_FOR(server.faults().stalledCount("/__down") == 1);
    routerProvider().pop();
    ASSERT_TRUE(seesNo("网络检测"));
    server.faults().clear();
    // Handles whatever is still queued after the stall is lifted, so that work reaching for the
    // closed page would show up within this test.
    processEvents();
}

} // namespace
} // namespace ondrel::test
