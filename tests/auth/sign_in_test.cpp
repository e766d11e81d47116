/*
 * Drives signing in, registering, switching and signing out through the client's own windows,
 * against a development server that the tests can reach into. A test launches the client, finds
 * widgets by the texts they show, and reads the outcome from toasts, providers, the secure storage
 * and the server's request counts. The Auth fixture keeps the steps that several tests share, and
 * takes from the server's state the captchas and message codes that a user would read. Faults laid
 * on a path make it fail, stall or give a set answer, often for one request only.
 */
#include "core/database/app_database.h"
#include "core/network/multi_account_manager.h"
#include "core/network/secure_storage_helper.h"
#include "core/platform/app_paths.h"
#include "devserver/sign_in.h"
#include "features/auth/qr_login_panel.h"
#include "services/account/current_user_notifier.h"
#include "services/auth/auth_api_service.h"
#include "shared/kit/layout.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/account/middle_4_phone_dialog.h"
#include "support/app_test.h"

#include <QDir>

namespace ondrel::test {
namespace {

using devserver::demo::me;
using devserver::demo::password;

// The phone of the demo user `me`, whose id is 10001; 13800000002 is that of me + 1.
const QString myPhone = "13800000001";

class Auth : public AppTest {
protected:
    Auth() { setTimeScale(0.05); }

    // Expects the wide window on its QR code tab; a narrow one shows the account fields without
    // the first click.
    void signInWith(const QString& account, const QString& secret)
    {
        click("使用账号登录");
        fill("请输入账号", account);
        fill("请输入密码", secret);
        click("我已阅读并同意");
        click("登录");
    }

    /// Solves the captcha behind `button` and types the code that arrives.
    void fetchCode(const QString& button, const QString& phone)
    {
        // Emptied first, so that solveCaptcha waits for the new captcha and does not type one left
        // from an earlier request.
        state.newestCaptcha.clear();
        click(button);
        solveCaptcha(phone);
    }

    void solveCaptcha(const QString& phone)
    {
        // The server knows the captcha before the client has shown it, so both are waited for.
        WAIT_FOR(!state.newestCaptcha.isEmpty() && !isShown("加载中"));
        fill("请输入图形验证码", " " + state.newestCaptcha);
        press(Qt::Key_Return);
        // The code is read only after this message, when the server has surely stored it.
        ASSERT_TRUE(sees("验证码已发送至您的手机"));
        fill("请输入验证码", state.smsCodes.value(phone));
    }

    devserver::SignIn& state = server.state<devserver::SignIn>();
};

TEST_F(Auth, AScannedCodeIsExchangedOnce)
{
    launch();
    ASSERT_TRUE(sees("有效期剩 * 秒"));
    // False stands for a scan that is not yet confirmed on the phone; the same call with true
    // confirms it.
    state.scanNewestQrCode(me, false);
    ASSERT_TRUE(sees("扫码成功"));
    state.scanNewestQrCode(me, true);
    ASSERT_TRUE(sees("登录成功！"));
    EXPECT_EQ(location(), "/");
    EXPECT_EQ(currentUserProvider().get()->nickname, "林一舟");
    EXPECT_EQ(server.requestCount("/qrLogin/exchange"), 1);
    EXPECT_TRUE(server.lastRequest("/qrLogin/generate").body["deviceBrand"].text().startsWith("Linux"));
}

TEST_F(Auth, ACodeIsFetchedAgainOnAClickAndDroppedWithItsTab)
{
    // Fails a single request, so the click below gets a working code.
    server.faults().fail("/qrLogin/generate", "维护中", 500, 1);
    launch();
    ASSERT_TRUE(sees("获取二维码失败，请重试"));
    server.faults().stall("/qrLogin/status");
    click("二维码已过期");
    WAIT_FOR(server.faults().stalledCount() == 1);

    // Turns null when the panel is destroyed, which is how the test learns that the tab is really
    // gone.
    const QPointer panel = descendantsOf<QrLoginPanel>(mainWindow()).value(0);
    click("使用账号登录");
    // Its polling ends with it, so nothing asks again, and the answer that the server held comes to nobody.
    WAIT_FOR(!panel);
    // Confirmed while the status request is still held: had the panel lived on, the released
    // answer could have signed the user in.
    state.scanNewestQrCode(me, true);
    server.faults().release();
    EXPECT_EQ(server.requestCount("/qrLogin/status"), 1);
    EXPECT_EQ(location(), "/login");
}

TEST_F(Auth, APasswordSignInRemembersOnlyTheAccount)
{
    launch();
    click("使用账号登录");
    click("登录");
    ASSERT_TRUE(sees("请先同意服务协议与隐私政策"));
    // Goes back to the first tab, because signInWith starts from there.
    click("使用扫码登录");
    signInWith(myPhone, "wrong");
    ASSERT_TRUE(sees("账号或密码错误"));
    EXPECT_EQ(textOf("请输入密码"), "wrong");

    // A sign-in that is only half good must fail: first the tokens are incomplete, then the
    // profile has no id. Each answer serves one request, so the third try reaches the server's
    // real ones.
    server.faults().answer("/login", QJsonObject{{"accessToken", "alone"}}, 1);
    fill("请输入密码", password);
    press(Qt::Key_Return);
    ASSERT_TRUE(sees("登录失败，请重试"));
    server.faults().answer("/user/self", QJsonObject{{"nickName", "无号"}}, 1);
    click("登录");
    ASSERT_TRUE(sees("获取用户信息失败"));
    // The account is remembered only by a sign-in that went all the way.
    EXPECT_FALSE(SecureStorageHelper::readNow("last_login_account"));

    click("登录");
    ASSERT_TRUE(sees("登录成功！"));
    click("退出登录");
    click("使用账号登录");
    EXPECT_EQ(textOf("请输入账号"), myPhone);
    EXPECT_EQ(textOf("请输入密码"), "");
}

TEST_F(Auth, ANewDeviceIsVerifiedByTextMessageWhileAddingAnAccount)
{
    state.protectedUsers = {me + 1};
    state.suggestsTrust = true;
    launchSignedIn();
    // A choice made in the first account, which must not be carried into the second.
    selectedSessionIdProvider().set("group_1");
    routerProvider().push("/login?mode=add");
    signInWith("13800000002", password);
    click("获取验证码");
    ASSERT_TRUE(sees("*s 后重新发送"));
    WAIT_FOR(state.smsCodes.contains("13800000002"));
    fill("请输入6位验证码", state.smsCodes["13800000002"]);
    click("同意并验证登录");
    ASSERT_TRUE(sees("验证通过，登录成功！"));

    // Waited for, since the request may still be under way when the message appears. It has to be
    // made as the new user, not the one signed in before.
    WAIT_FOR(server.requestCount("/user/device/trust") == 1);
    EXPECT_EQ(server.lastRequest("/user/device/trust").userId, me + 1);
    EXPECT_EQ(currentUserId(), "10002");
    EXPECT_FALSE(selectedSessionIdProvider().get());
    // Nothing of the former account may be left to go back to.
    EXPECT_FALSE(routerProvider().canPop());
}

TEST_F(Auth, ANewDeviceWaitsForTheOldOne)
{
    state.protectedUsers = {me};
    launch();
    signInWith(myPhone, password);
    click("旧设备授权");
    // The refusal comes first, to show that the same dialog can send another request afterwards.
    for (const auto& [status, toast] :
         {std::pair("REJECTED", "旧设备已拒绝本次登录"), {"CONFIRMED", "旧设备验证通过！"}}) {
        click("发送授权请求至旧设备");
        ASSERT_TRUE(sees("已发送到旧设备，等待确认..."));
        // Changed on the server alone; the client has to find out by itself.
        state.risks.begin()->status = status;
        ASSERT_TRUE(sees(toast));
    }
    EXPECT_EQ(server.lastRequest("/login").body["verifyMethod"].text(), "OLD_DEVICE");
}

TEST_F(Auth, TheOldDeviceAnswersEachRequest)
{
    launchSignedIn();
    // The request is announced over the socket, so the old device must be connected before it is
    // made.
    WAIT_FOR(server.sockets().isOnline(me));
    state.risks["r1"] = {me, "Linux (新电脑)"};
    for (const auto& [button, status] : {std::pair("拒绝", "REJECTED"), {"确认本人操作", "CONFIRMED"}}) {
        await(AuthApiService::requestOldDeviceVerify("r1"));
        ASSERT_TRUE(sees("设备型号：Linux (新电脑)*"));
        // Escape must not close the dialog: the button is still clicked after it.
        press(Qt::Key_Escape);
        click(button);
        ASSERT_TRUE(seesNo("新设备登录提醒"));
        EXPECT_EQ(state.risks["r1"].status, status);
    }
}

TEST_F(Auth, TheOfferOfTrustStaysUntilTheServerHasTakenIt)
{
    state.suggestsTrust = true;
    // The first attempt fails, and the button must still be there for the second.
    server.faults().fail("/user/device/trust", "稍后再试", 500, 1);
    launch();
    signInWith(myPhone, password);
    click("信任该设备");
    ASSERT_TRUE(sees("稍后再试"));
    click("信任该设备");
    ASSERT_TRUE(sees("已将当前设备加入受信任列表"));
    ASSERT_TRUE(seesNo("信任当前设备"));
}

TEST_F(Auth, RegistrationNeedsACaptchaACodeAndAStrongPassword)
{
    launch();
    click("使用账号登录");
    click("注册账号");
    fill("请输入手机号", "13900001234");
    click("获取验证码");
    WAIT_FOR(!state.newestCaptcha.isEmpty() && !isShown("加载中"));
    // A wrong entry brings a new captcha. Emptying the old one first lets solveCaptcha wait for
    // its successor.
    state.newestCaptcha.clear();
    fill("请输入图形验证码", "no");
    click("确定");
    ASSERT_TRUE(sees("图形验证码错误，请重新输入"));
    // Back to the normal pace, so that the countdown is still running when it is looked for below.
    setTimeScale(1);
    solveCaptcha("13900001234");
    EXPECT_TRUE(isShown("*s后获取"));

    click("我已阅读并同意");
    // Twelve letters are within 8 to 20, so it is the lack of other characters that gets this
    // refused; Strong#123 has ten characters of several kinds.
    fill("8-20位，*", "weakpassword");
    click("立即注册");
    ASSERT_TRUE(sees("密码必须为8-20位，*"));
    fill("8-20位，*", "Strong#123");
    click("立即注册");
    ASSERT_TRUE(sees("注册成功，已自动登录！"));
    EXPECT_EQ(location(), "/");
}

TEST_F(Auth, ANarrowWindowResetsThePasswordAndSignsInByCode)
{
    launch(narrowWindow);
    fill("请输入账号", "还在");
    resizeWindow(wideWindow);
    ASSERT_TRUE(sees("扫码登录"));
    // What was typed has to outlast the change to the wide layout and back.
    resizeWindow(narrowWindow);
    EXPECT_EQ(textOf("请输入账号"), "还在");

    click("忘记密码");
    fill("请输入手机号", myPhone);
    fetchCode("发送验证码", myPhone);
    fill("新的密码", "new");
    fill("确认密码", "other");
    click("确定");
    ASSERT_TRUE(sees("两次输入的密码不一致"));
    fill("确认密码", "new");
    click("确定");
    ASSERT_TRUE(sees("密码重置成功！请重新登录"));
    EXPECT_EQ(server.accounts().at(me).password, "new");

    click("验证码登录");
    fill("请输入手机号", myPhone);
    fetchCode("发送验证码", myPhone);
    click("我已阅读并同意");
    click("登录");
    ASSERT_TRUE(sees("登录成功！"));
    EXPECT_EQ(SecureStorageHelper::readNow("last_login_phone"), myPhone);
}

TEST_F(Auth, OfThreeSubmitsOnlyTheNewestSignsIn)
{
    for (const QSize window : {wideWindow, narrowWindow}) {
        SCOPED_TRACE(window.width());
        // The server outlives both rounds and its counts go on, so each round compares with the
        // number at its start.
        const int profiles = server.requestCount("/user/self");
        launch(window);
        if (window == wideWindow)
            click("使用账号登录");
        fill("请输入账号", myPhone);
        fill("请输入密码", password);
        click("我已阅读并同意");
        server.faults().stall("/login");
        click("登录");
        WAIT_FOR(server.faults().stalledCount("/login") == 1);
        // The first submit is held by the server while the Return key and the click make the
        // second and third.
        press(Qt::Key_Return);
        click("登录");
        server.faults().clear("/login");
        ASSERT_TRUE(sees("登录成功！"));
        EXPECT_EQ(server.requestCount("/user/self") - profiles, 1) << "each sign-in loads the profile";
        // Signed out before quitting, so that the next window starts at the sign-in page.
        await(CurrentUserNotifier::instance().logout());
        quit();
    }
}

TEST_F(Auth, TheMaskedNumberIsCompletedByFourDigits)
{
    launch();
    const auto number = Middle4PhoneDialog::show(mainWindow(), "138****5678");
    // The letter is dropped and leaves 123, one digit short, so Return is refused.
    type("1a23");
    press(Qt::Key_Return);
    ASSERT_TRUE(sees("请补充完整的手机号中间四位"));
    // The 4 completes 1234 and the 5 no longer fits, which makes 138 1234 5678.
    type("45");
    click("获取验证码");
    EXPECT_EQ(await(number), "13812345678");
}

TEST_F(Auth, ASessionSurvivesARestartWithoutTheServiceAndAFailedSwitch)
{
    launchSignedIn();
    // The account must have been saved before the client quits, or the restart would have nothing
    // to begin from.
    WAIT_FOR(await(MultiAccountManager::getSavedAccounts()).size() == 1);
    quit();
    server.faults().failWithStatus(devserver::anyPath, 503);
    launch();
    EXPECT_EQ(location(), "/");
    EXPECT_EQ(currentUserProvider().get()->nickname, "林一舟");

    const QString token = *SecureStorageHelper::tokenNow();
    // The tokens are good but the profile cannot be loaded, so the switch must fail and leave the
    // first account and its token as they were.
    EXPECT_THROW(await(CurrentUserNotifier::instance().loginSuccess(server.accounts().issueTokens(me + 1).toJson())),
                 Error);
    EXPECT_EQ(currentUserId(), "10001");
    EXPECT_EQ(SecureStorageHelper::tokenNow(), token);

    server.faults().clear();
    // Unlike an unreachable service, a token that the server turns down does end the session.
    server.accounts().revokeTokens(me);
    CurrentUserNotifier::instance().refreshSelfInfo();
    WAIT_FOR(location() == "/login");
}

TEST_F(Auth, TheWindowKeepsTheStoredTokenThroughARenewalAndAReload)
{
    launchSignedIn();
    const QString expired = *SecureStorageHelper::tokenNow();
    server.accounts().expireTokens();
    server.faults().stall("/refreshToken");
    CurrentUserNotifier::instance().refreshSelfInfo();
    // The renewal is now under way and held, so the reload below falls into the middle of it.
    WAIT_FOR(server.faults().stalledCount() == 1);
    // A reload that reads the session while the renewal is under way.
    const Task<> reload = CurrentUserNotifier::instance().reloadProfile();
    server.faults().release();
    await(reload);

    EXPECT_NE(SecureStorageHelper::tokenNow(), expired);
    EXPECT_EQ(authTokenProvider().get(), SecureStorageHelper::tokenNow());
    // The reload must join the renewal that is already running and not start its own.
    EXPECT_EQ(server.requestCount("/refreshToken"), 1);
    EXPECT_EQ(location(), "/");
}

TEST_F(Auth, WipingRemovesOurFilesAndFollowsNoLink)
{
    launchSignedIn();
    const QString precious = homeDir() + "/precious";
    ASSERT_TRUE(QDir().mkpath(precious + "/inside"));
    // A link inside the folder to be wiped leads to one outside it: the link has to go, while what
    // it points to stays.
    ASSERT_TRUE(QFile::link(precious, AppPaths::temporary() + "/link"));
    await(CurrentUserNotifier::instance().clearAllDataAndExit());

    EXPECT_TRUE(QFile::exists(precious + "/inside"));
    EXPECT_TRUE(QDir(AppPaths::temporary()).isEmpty());
    EXPECT_FALSE(QFile::exists(AppDatabase::filePath()));
    EXPECT_FALSE(SecureStorageHelper::tokenNow());
    EXPECT_TRUE(await(MultiAccountManager::getSavedAccounts()).isEmpty());
}

} // namespace
} // namespace ondrel::test
