/*
 * Photographs the account security menu and the pages behind it: closing the account, the phone
 * number and the two passwords. The tests enter through openSecurity() and click on from there.
 * Forms are filled in but not submitted, except for the captcha on the way to closing the account.
 */
#include "devserver/sign_in.h"
#include "shared/navigation/responsive_util.h"
#include "shots/shots.h"

namespace ondrel::test {

namespace {

void openSecurity()
{
    click("我的");
    click("账号安全");
    // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
    ASSERT_TRUE(sees("修改密码"));
}

} // namespace

TEST_P(Shots, SecurityMenuAndUnregistering)
{
    launchSignedIn(GetParam());
    openSecurity();
    ASSERT_TRUE(sees("已认证"));
    shot("security-menu");
    click("注销账号");
    ASSERT_TRUE(sees("是否确认注销此账号？*"));
    click("确定");
    ASSERT_TRUE(sees("安全验证"));
    type("0000");
    press(Qt::Key_Return);
    auto& codes = server.state<devserver::SignIn>();
    // The answer is read from the server, so it must exist and the loading must be over before it
    // is typed.
    WAIT_FOR(!codes.newestCaptcha.isEmpty() && !isShown("加载中"));
    fill("请输入图形验证码", codes.newestCaptcha);
    press(Qt::Key_Return);
    ASSERT_TRUE(sees("请输入验证码"));
    type("123");
    shot("security-unregister-code");
}

TEST_P(Shots, SecurityBindPhone)
{
    launchSignedIn(GetParam());
    openSecurity();
    server.faults().stall("/user/self", 1);
    click("绑定手机号");
    WAIT_FOR(server.faults().stalledCount("/user/self") == 1);
    shot("security-bind-phone-loading");
    server.faults().release();
    ASSERT_TRUE(sees("更换手机号"));
    shot("security-bind-phone");
    click("更换手机号");
    ASSERT_TRUE(sees("已发送至138****0001"));
    shot("security-bind-phone-verify");
    // Two steps back, from the verification and from the phone page, lead to the security menu
    // again.
    click("返回");
    click("返回");
    // With the request failing, the page must still offer to change the number.
    server.faults().fail("/user/self");
    click("绑定手机号");
    ASSERT_TRUE(sees("更换手机号"));
}

TEST_P(Shots, SecurityPasswords)
{
    launchSignedIn(GetParam());
    openSecurity();
    click("修改密码");
    fill("请输入手机号", "13800000001");
    // Six characters, fewer than the 8 to 20 the hint asks for.
    fill("8-20位，包含大小写、数字及特殊符号", "Abcd12");
    shot("security-change-password");
    click("返回");
    click("支付密码");
    ASSERT_TRUE(sees("138****0001"));
    fill("请输入6位纯数字密码", "1357");
    shot("security-pay-password");
}

} // namespace ondrel::test
