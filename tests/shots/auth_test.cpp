/*
 * Takes pictures of signing in, from the login form through the two ways to pass the risk check to
 * the pages and dialogs around it. The demo user is marked as protected before the launch, so the
 * right password leads to the verification step and not into the app.
 */
#include "devserver/sign_in.h"
#include "features/auth/device_dialogs.h"
#include "shared/widgets/account/middle_4_phone_dialog.h"
#include "shots/shots.h"

namespace ondrel::test {

TEST_P(Shots, Login)
{
    const bool wide = GetParam() == wideWindow;
    server.state<devserver::SignIn>().protectedUsers = {devserver::demo::me};
    launch(GetParam());
    // The wide window starts with the QR code, and the account form is one click away; the narrow
    // one starts with the form.
    if (wide) {
        ASSERT_TRUE(sees("有效期剩*"));
        shot("login-qr");
        click("使用账号登录");
    }
    fill("请输入账号", "13800000001");
    fill("请输入密码", devserver::demo::password);
    click("我已阅读并同意");
    shot("login");
    click("登录");
    ASSERT_TRUE(sees("登录保护验证"));
    shot("risk-sms");
    click("旧设备授权");
    click("发送授权请求至旧设备");
    // The server's first answer replaces the page's own words: wait for it, so that both themes show one state.
    ASSERT_TRUE(sees("已发送到旧设备*"));
    shot("risk-old-device");

    routerProvider().replace("/forgot_password");
    shot("forgot-password");
    routerProvider().replace("/register");
    fill("请输入手机号", "13900001234");
    fill("8-20位，*", "Abc123");
    shot("register");
    // The two layouts label the same button differently.
    click(wide ? "获取验证码" : "发送验证码");
    shot("captcha");
    click("取消");
    Middle4PhoneDialog::show(mainWindow(), "138****5678");
    shot("middle-digits");
    click("取消");
    OldDeviceConfirmDialog::show(QJsonObject{{"deviceBrand", "Linux Device"}, {"loginIp", "192.0.2.7"}});
    shot("old-device");
}

} // namespace ondrel::test
