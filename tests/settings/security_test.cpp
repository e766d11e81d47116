/*
 * Checks the security pages: the rules that read a profile and refuse a form, and then the pages
 * for the pay password, the phone number, the login password, closing an account, signing out and
 * clearing data. The page tests start from the account menu or a route and work against a
 * development server, whose sign-in state hands them the captcha and SMS codes a user would read.
 * A code is asked for, taken from that state and typed in, and the test then compares the page,
 * the request and the server's account. Clearing data ends the program, so those tests catch the
 * exit code in an event loop of their own.
 */
#include "core/database/app_database.h"
#include "core/network/multi_account_manager.h"
#include "core/network/secure_storage_helper.h"
#include "core/platform/app_paths.h"
#include "devserver/demo/demo.h"
#include "devserver/security.h"
#include "devserver/sign_in.h"
#include "features/settings/security/security_rules.h"
#include "services/account/account_providers.h"
#include "services/account/current_user_notifier.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/money/pay_password_dialog.h"
#include "support/world_test.h"

#include <QDir>
#include <QEventLoop>
#include <QTimer>

namespace ondrel::test {
namespace {

TEST(SecurityRules, ReadTheOwnProfile)
{
    // The phone field comes first, and the user name stands in when it is missing or empty. The
    // user name is taken as it is, so even u1 is returned.
    for (const auto& [profile, bound] : {std::pair<QJsonObject, QString>{{{"phone", "138****0001"}}, "138****0001"},
                                         {{{"userName", "13900000009"}}, "13900000009"},
                                         {{{"phone", ""}, {"userName", "u1"}}, "u1"},
                                         {{{"phone", ""}, {"userName", ""}}, ""},
                                         {{}, ""}})
        EXPECT_EQ(security::boundPhoneOf(profile), bound);

    using enum security::Masking;
    // A masked number keeps its first three digits, hides four and keeps the rest: 138000000012
    // has twelve digits and becomes 138****00012. The two modes differ just for numbers longer
    // than eleven digits, and an empty number gives the text for an unbound one in both.
    const struct {
        QString phone;
        security::Masking masking;
        QString shown;
    } shownPhones[] = {
        {"13800000001", elevenOrMore, "138****0001"},    {"1380000000", elevenOrMore, "1380000000"},
        {"138000000012", elevenOrMore, "138****00012"},  {"", elevenOrMore, "未绑定"},
        {"13800000001", exactlyEleven, "138****0001"},   {"1380000000", exactlyEleven, "1380000000"},
        {"138000000012", exactlyEleven, "138000000012"}, {"", exactlyEleven, "未绑定"},
    };
    for (const auto& [phone, masking, shown] : shownPhones)
        EXPECT_EQ(security::shownPhone(phone, masking), shown) << phone.toStdString();

    // The status must be a number: the text 2 counts as not verified, as do unknown and missing
    // values.
    for (const auto& [status, text] : {std::pair<QJsonValue, QString>{2, "已认证"},
                                       {1, "审核中"},
                                       {"2", "未认证"},
                                       {3, "未认证"},
                                       {QJsonValue(), "未认证"}})
        EXPECT_EQ(security::realNameText(QJsonObject{{"authStatus", status}}), text);

    // Accepts true, the number 1 and the lower-case text true. This is narrower than the reading
    // of the privacy switches, where the text TRUE counts as on.
    for (const auto& [value, set] : {std::pair<QJsonValue, bool>{true, true},
                                     {1, true},
                                     {"true", true},
                                     {"TRUE", false},
                                     {"1", false},
                                     {2, false},
                                     {QJsonValue(), false}})
        EXPECT_EQ(hasPayPassword(QJsonObject{{"hasPayPassword", value}}), set) << Json(value).encode().toStdString();
}

TEST(SecurityRules, CheckTheFormsInTheOrderTheyAreRead)
{
    // A row names the first check that fails, and an empty refusal means the form may be sent.
    // Ab#1234 fails with seven characters, abcd#1234 for lack of a capital letter.
    const struct {
        QString old, fresh, confirmation, refusal;
    } passwords[] = {
        {"", "Abcd#1234", "Abcd#1234", "请输入原密码"},
        {"Old#1234a", "", "", "请输入新密码"},
        {"Old#1234a", "Abcd#1234", "", "请输入确认密码"},
        // A mismatch is told before the equality with the old password.
        {"Abcd#1234", "Abcd#1234", "Abcd#12345", "两次输入的密码不一致"},
        {"Abcd#1234", "Abcd#1234", "Abcd#1234", "新密码不能和原密码一致"},
        {"Old#1234a", "Ab#1234", "Ab#1234", "密码必须为8-20位，且同时包含大写字母、小写字母、数字和特殊字符"},
        {"Old#1234a", "abcd#1234", "abcd#1234", "密码必须为8-20位，且同时包含大写字母、小写字母、数字和特殊字符"},
        {"Old#1234a", "Abcd#1234", "Abcd#1234", ""},
    };
    for (const auto& [old, fresh, confirmation, refusal] : passwords)
        EXPECT_EQ(security::passwordChangeRefusal("13800000001", "123456", old, fresh, confirmation), refusal);
    EXPECT_EQ(security::passwordChangeRefusal("", "", "", "", ""), "请输入手机号");
    // A phone of one digit gets past its check, so at this stage the form asks merely that
    // something was entered.
    EXPECT_EQ(security::passwordChangeRefusal("1", "", "", "", ""), "请输入验证码");

    // The format is checked before the confirmation, so a pay password of five digits is refused
    // for its length even when both entries agree. The full-width digits guard against a test with
    // QChar::isDigit, which would accept them.
    const struct {
        QString code, payPassword, confirmation, refusal;
    } payPasswords[] = {
        {"", "12345", "", "请输入短信验证码"},
        {"1", "", "", "请输入6位数字支付密码"},
        {"1", "12345", "12345", "支付密码必须为6位纯数字"},
        {"1", "12345a", "12345a", "支付密码必须为6位纯数字"},
        {"1", "１２３４５６", "１２３４５６", "支付密码必须为6位纯数字"},
        {"1", "123456", "", "请输入确认支付密码"},
        {"1", "123456", "654321", "两次输入的支付密码不一致"},
        {"1", "123456", "123456", ""},
    };
    for (const auto& [code, payPassword, confirmation, refusal] : payPasswords)
        EXPECT_EQ(security::payPasswordRefusal(code, payPassword, confirmation), refusal) << payPassword.toStdString();
}

class Security : public WorldTest {
protected:
    // Reaches the page through the menu, as a user does, and needs an account that can sign in.
    // The wide window is the default; the narrow layout offers an extra entry.
    void openSecurity(QSize size = wideWindow, devserver::UserId user = me)
    {
        launchSignedIn(size, user);
        click("我的");
        click("账号安全");
        ASSERT_TRUE(sees("修改密码"));
    }

    /// Completes a masked number, solves the captcha, and gives the code that was sent.
    QString solveCaptcha(const QString& phone, bool masked)
    {
        // When the page shows the number masked, the user has to supply the four hidden digits:
        // for 13800000001 these are the 0000 after 138. Numbers typed in full skip this step.
        if (masked) {
            EXPECT_TRUE(sees("安全验证"));
            type(phone.mid(3, 4));
            press(Qt::Key_Return);
        }
        // Waits until the image has loaded as well, so that the text belongs to the captcha on
        // show. The checks in this function are EXPECT because ASSERT cannot be used where a value
        // is returned.
        EXPECT_TRUE(eventually([&] { return !codes.newestCaptcha.isEmpty() && !isShown("加载中"); }));
        fill("请输入图形验证码", codes.newestCaptcha);
        // Forgets the used captcha. A second call in the same test then waits for a new one
        // instead of filling in the old.
        codes.newestCaptcha.clear();
        press(Qt::Key_Return);
        EXPECT_TRUE(eventually([&] { return codes.smsCodes.contains(phone); })) << phone.toStdString();
        return codes.smsCodes.value(phone);
    }

    // Keeps the first five digits and moves the last one on by one, with 9 going to 0: 123456
    // becomes 123457 and 123459 becomes 123450. The result has the same length for a six-digit
    // code and is certain to differ.
    static QString wrong(const QString& code)
    {
        return code.left(5) + QString::number((code.back().digitValue() + 1) % 10);
    }

    // Typing the last digit sends the code. The tests press no button afterwards.
    void typeCode(const QString& code)
    {
        click("验证码输入框");
        type(code);
    }

    /// Runs until the program asks to end, and gives the code it asked for; -1 when it never does.
    static int exitCode()
    {
        // When the application is told to exit, Qt passes the code to the running loops, so this
        // local loop returns it.
        QEventLoop untilExit;
        // The loop is the timer's context, so the callback cannot run once the loop is gone.
        QTimer::singleShot(patience, &untilExit, [&untilExit] { untilExit.exit(-1); });
        return untilExit.exec();
    }

    devserver::SignIn& codes = server.state<devserver::SignIn>();
    // A copy, not a reference: it still holds the old number after a test has changed the one on
    // the server.
    const QString myPhone = server.accounts().at(me).phone;
};

TEST_F(Security, APayPasswordIsSetWithACodeAndEnciphered)
{
    openSecurity();
    ASSERT_TRUE(sees("未设置"));
    click("支付密码");
    ASSERT_TRUE(sees("138****0001"));
    click("获取验证码");
    const QString code = solveCaptcha(myPhone, true);
    ASSERT_TRUE(sees("验证码已发送至您的手机"));
    fill("请输入短信验证码", code);
    fill("请输入6位纯数字密码", "135790");
    fill("请再次输入6位纯数字密码", "135791");
    click("设置支付密码");
    ASSERT_TRUE(sees("两次输入的支付密码不一致"));
    // The differing confirmation is refused on the page, before a request is made.
    EXPECT_EQ(server.requestCount("/user/payPassword"), 0);

    fill("请再次输入6位纯数字密码", "135790");
    click("设置支付密码");
    ASSERT_TRUE(sees("支付密码设置成功"));
    const devserver::Request sent = server.lastRequest("/user/payPassword");
    // The password must be absent from the raw body, yet the server must be able to check it
    // afterwards, which shows that it was deciphered to the same digits.
    EXPECT_TRUE(sent.wasEnciphered);
    EXPECT_FALSE(sent.rawBody.contains("135790"));
    EXPECT_TRUE(server.state<devserver::Security>().checksPayPassword(me, "135790"));
    // The page closes, and the menu shows the profile it loads again.
    ASSERT_TRUE(sees("已设置"));
    EXPECT_TRUE(hasPayPassword(rawUserProfileProvider().get()));
    click("支付密码");
    ASSERT_TRUE(sees("修改支付密码"));
}

TEST_F(Security, APayPasswordWithoutANumberAsksForOne)
{
    // Gives an account that has no phone number.
    const devserver::UserId bare = devserver::demo::seedSecurity(server);
    launchSignedIn(wideWindow, bare);
    routerProvider().push("/set_pay_password");
    ASSERT_TRUE(sees("未绑定"));
    click("获取验证码");
    ASSERT_TRUE(sees("未找到绑定手机号，请先绑定手机号"));
    // The missing number is noticed before the captcha is offered, so no code can be asked for.
    EXPECT_FALSE(isShown("请输入图形验证码"));
}

TEST_F(Security, AWrongOldCodeStaysAndTheRightOnesChangeTheNumber)
{
    openSecurity();
    ASSERT_TRUE(sees("138****0001"));
    click("绑定手机号");
    click("更换手机号");
    ASSERT_TRUE(sees("为保护您的账号安全，需对您现在绑定的手机号(138****0001)进行短信验证"));
    click("获取验证码");
    const QString oldCode = solveCaptcha(myPhone, true);
    ASSERT_TRUE(sees("短信验证码已发送至原手机号"));

    typeCode(wrong(oldCode));
    ASSERT_TRUE(sees("验证原手机号失败: 短信验证码错误"));
    EXPECT_TRUE(isShown("已发送至138****0001"));
    EXPECT_FALSE(isShown("请输入新手机号"));

    // The same code is accepted after the failed try, which therefore did not use it up.
    typeCode(oldCode);
    ASSERT_TRUE(sees("请输入新手机号"));
    // Back from the new number leads to the check of the current one, and on again.
    click("返回");
    ASSERT_TRUE(sees("已发送至138****0001"));
    click("返回");
    ASSERT_TRUE(sees("当前绑定的手机号"));
    // Passing the check of the old number changes nothing by itself.
    EXPECT_EQ(server.requestCount("/user/changePhone"), 0);
}

TEST_F(Security, TheChangeOfANumberSignsOut)
{
    openSecurity();
    click("绑定手机号");
    click("更换手机号");
    click("获取验证码");
    typeCode(solveCaptcha(myPhone, true));
    fill("请输入新手机号", "13900000077");
    click("下一步");
    // The new number was typed in full, so there are no hidden digits to complete.
    const QString newCode = solveCaptcha("13900000077", false);
    ASSERT_TRUE(sees("短信验证码已发送至新手机号"));
    typeCode(newCode);
    ASSERT_TRUE(sees("手机号换绑成功，请重新登录"));
    WAIT_FOR(location().startsWith("/login"));

    const devserver::Request change = server.lastRequest("/user/changePhone");
    // The request carries the whole old number, although the page shows it masked.
    EXPECT_EQ(change.body["oldPhone"].text(), myPhone);
    EXPECT_EQ(change.body["newPhone"].text(), "13900000077");
    EXPECT_EQ(server.accounts().at(me).phone, "13900000077");
    // The server keeps the full number in the account and puts the masked form into the profile.
    EXPECT_EQ(server.accounts().at(me).profile["phone"].toString(), "139****0077");
    EXPECT_FALSE(SecureStorageHelper::tokenNow());
}

TEST_F(Security, ACorrectedNewNumberGetsItsOwnCodeAndAFullCodeIsSentOnce)
{
    openSecurity();
    click("绑定手机号");
    click("更换手机号");
    click("获取验证码");
    const QString oldCode = solveCaptcha(myPhone, true);
    server.faults().stall("/user/verifyOldPhone", 1);
    typeCode(oldCode);
    WAIT_FOR(server.faults().stalledCount("/user/verifyOldPhone") == 1);
    // One more key while the check is held must not send the code a second time, which the request
    // count below confirms.
    type("1");
    server.faults().release();
    ASSERT_TRUE(sees("请输入新手机号"));
    EXPECT_EQ(server.requestCount("/user/verifyOldPhone"), 1);

    fill("请输入新手机号", "13900000077");
    click("下一步");
    // The code for the mistyped number is sent but left unused.
    solveCaptcha("13900000077", false);
    ASSERT_TRUE(sees("短信验证码已发送至新手机号"));
    // Within the minute of the first code, the corrected number is sent one of its own.
    click("返回");
    fill("请输入新手机号", "13900000079");
    click("下一步");
    const QString newCode = solveCaptcha("13900000079", false);
    ASSERT_TRUE(sees("已发送至13900000079"));
    typeCode(newCode);
    WAIT_FOR(location().startsWith("/login"));
    EXPECT_EQ(server.lastRequest("/user/changePhone").body["newPhone"].text(), "13900000079");
    EXPECT_EQ(server.accounts().at(me).phone, "13900000079");
}

TEST_F(Security, AnAccountWithoutANumberBindsOne)
{
    const devserver::UserId bare = devserver::demo::seedSecurity(server);
    openSecurity(wideWindow, bare);
    ASSERT_TRUE(sees("未绑定"));
    // The first click opens the entry in the menu, the second presses the button of the same name
    // on its page.
    click("绑定手机号");
    click("绑定手机号");
    fill("请输入新手机号", "13900000078");
    click("下一步");
    typeCode(solveCaptcha("13900000078", false));
    ASSERT_TRUE(sees("更换完成"));
    EXPECT_TRUE(sees("139****0078"));
    const devserver::Request bind = server.lastRequest("/user/bindPhone");
    // Binding sends the number in the query with an empty body, unlike the change of a number,
    // which sends both numbers in the body.
    EXPECT_EQ(bind.query["phone"].text(), "13900000078");
    EXPECT_TRUE(bind.rawBody.isEmpty());
    EXPECT_EQ(server.requestCount("/user/changePhone"), 0);
    click("更换完成");
    ASSERT_TRUE(sees("139****0078"));
    // The masked number appears on the closing page too. This entry belongs to the menu and shows
    // that the page has closed.
    EXPECT_TRUE(isShown("注销账号"));
}

TEST_F(Security, AFailedLoadKeepsTheBoundNumberOfTheSignedInProfile)
{
    openSecurity();
    // Set after signing in, so the profile is already loaded and it is the page's own load that
    // fails. The page must then show the known number and not claim that none is bound.
    server.faults().fail("/user/self");
    click("绑定手机号");
    ASSERT_TRUE(sees("更换手机号"));
    EXPECT_TRUE(isShown("138****0001"));
    EXPECT_FALSE(isShown("未绑定"));
}

TEST_F(Security, ANewLoginPasswordSignsIn)
{
    openSecurity();
    click("修改密码");
    fill("请输入手机号", myPhone);
    click("发送验证码");
    const QString code = solveCaptcha(myPhone, false);
    fill("请输入验证码", code);
    fill("请输入原密码", devserver::demo::password);
    // The spaces around the password are dropped before it is compared and sent, so it agrees with
    // the confirmation typed without them.
    fill("8-20位，包含大小写、数字及特殊符号", "  Abcd#1234 ");
    fill("请再次输入新密码", "Abcd#1234");
    click("提交");
    ASSERT_TRUE(sees("修改密码成功"));
    ASSERT_TRUE(seesNo("请再次输入新密码"));
    const devserver::Request sent = server.lastRequest("/modifyPwd");
    EXPECT_EQ(sent.body["newPassword"].text(), "Abcd#1234");
    EXPECT_EQ(sent.body["captcha"].text(), code);
    EXPECT_FALSE(sent.body.contains("phone"));
    EXPECT_EQ(currentUserId(), QString::number(me)) << "a changed password keeps the session";

    // Signing out and in again shows that the server took the new password, not merely that the
    // page reported success.
    await(CurrentUserNotifier::instance().logout());
    click("使用账号登录");
    fill("请输入账号", myPhone);
    fill("请输入密码", "Abcd#1234");
    click("我已阅读并同意");
    click("登录");
    WAIT_FOR(currentUserId() == QString::number(me) && location() == "/");
}

TEST_F(Security, AWrongCodeKeepsTheAccountAndAnAcceptedOneSignsOutAfterThePageHasGone)
{
    openSecurity();
    click("注销账号");
    click("确定");
    const QString code = solveCaptcha(myPhone, true);
    ASSERT_TRUE(sees("短信验证码已发送，请输入验证码完成注销"));
    ASSERT_TRUE(sees("已发送至 " + myPhone));

    typeCode(wrong(code));
    ASSERT_TRUE(sees("注销失败: 短信验证码错误"));
    // A status of 0 is an account still open; the accepted code below turns it into 1.
    EXPECT_EQ(server.accounts().at(me).profile["status"].toInt(), 0);

    server.faults().stall("/unregister", 1);
    typeCode(code);
    WAIT_FOR(server.faults().stalledCount("/unregister") == 1);
    // Leaves the code page and then the menu while the request is held. Signing out must therefore
    // not depend on the page that started it.
    click("返回");
    click("返回");
    ASSERT_TRUE(seesNo("清理数据并退出"));
    server.faults().release();
    WAIT_FOR(location().startsWith("/login"));
    EXPECT_FALSE(SecureStorageHelper::tokenNow());
    EXPECT_EQ(server.accounts().at(me).profile["status"].toInt(), 1);
    EXPECT_EQ(server.lastRequest("/unregister").body["code"].text(), code);
}

TEST_F(Security, TheMenuFollowsTheLayoutAndTheReviewModeAndSignsOut)
{
    openSecurity(narrowWindow);
    EXPECT_TRUE(isShown("切换账号"));
    EXPECT_TRUE(isShown("支付密码"));
    // The entry disappears while the menu is open, so the menu has to follow the provider and not
    // read it just once.
    isLaunchProvider().set(1);
    ASSERT_TRUE(seesNo("支付密码"));
    resizeWindow(wideWindow);
    ASSERT_TRUE(seesNo("切换账号"));
    EXPECT_TRUE(isShown("修改密码"));

    click("退出登录");
    ASSERT_TRUE(sees("是否确认退出登录"));
    click("确定");
    ASSERT_TRUE(sees("退出登录成功"));
    WAIT_FOR(location().startsWith("/login"));
    // Signing out happens on the device and sends no logout request.
    EXPECT_EQ(server.requestCount("/logout"), 0);
}

TEST_F(Security, ClearingDataLeavesNoAccountAndNothingOfOthers)
{
    openSecurity();
    // Lies in the system's temporary folder, outside the one the program uses for itself. Clearing
    // must leave it alone.
    const QString foreign = QDir::tempPath() + "/not-ours-" + QString::number(me);
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QFile(AppPaths::temporary() + "/ours.png").open(QIODevice::WriteOnly);
    await(SecureStorageHelper::write(SecureStorageHelper::lastLoginAccountKey, myPhone));
    await(SecureStorageHelper::write(SecureStorageHelper::lastLoginPhoneKey, myPhone));
    // A preference that belongs to no account. It shares the store with the login entries above
    // and has to outlive them.
    await(SecureStorageHelper::write("theme_mode", "dark"));

    click("清理数据并退出");
    click("确定");
    EXPECT_EQ(exitCode(), 0);
    EXPECT_FALSE(QFile::exists(AppDatabase::filePath()));
    EXPECT_FALSE(SecureStorageHelper::readNow(SecureStorageHelper::lastLoginPhoneKey));
    EXPECT_FALSE(SecureStorageHelper::readNow(SecureStorageHelper::lastLoginAccountKey));
    EXPECT_FALSE(SecureStorageHelper::tokenNow());
    EXPECT_TRUE(await(MultiAccountManager::getSavedAccounts()).isEmpty());
    EXPECT_EQ(SecureStorageHelper::readNow("theme_mode"), "dark");
    // The folder itself may remain, but the picture written into it must be gone.
    EXPECT_TRUE(QDir(AppPaths::temporary()).isEmpty());
    EXPECT_TRUE(QFile::exists(foreign));
    QFile::remove(foreign);
}

TEST_F(Security, AWipeThatLeavesSomethingRemovesTheRestAndSaysWhatStayed)
{
    openSecurity();
    // Folders where the secure store keeps its file: it can no longer be saved.
    for (const char* name : {"/secure_store.json", "/secure_store.enc"}) {
        // The file has to go first, because mkpath cannot create a folder where a file of that
        // name exists.
        QFile::remove(AppPaths::documents() + name);
        ASSERT_TRUE(QDir().mkpath(AppPaths::documents() + name));
    }
    QFile(AppPaths::temporary() + "/ours.png").open(QIODevice::WriteOnly);

    click("清理数据并退出");
    click("确定");
    // The exit code tells the two outcomes apart: 0 after a complete wipe, 1 when something
    // stayed.
    EXPECT_EQ(exitCode(), 1);
    EXPECT_TRUE(isShown("未能清除：登录凭据、已保存的账号、登录记录"));
    // The failure of the store does not stop the other steps: the database and the temporary files
    // are removed, and the user is signed out in memory as well.
    EXPECT_FALSE(QFile::exists(AppDatabase::filePath()));
    EXPECT_TRUE(QDir(AppPaths::temporary()).isEmpty());
    EXPECT_FALSE(currentUserProvider().get());
}

} // namespace
} // namespace ondrel::test
