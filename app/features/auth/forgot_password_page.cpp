#include "features/auth/forgot_password_page.h"

#include "features/auth/sign_in.h"
#include "shared/kit/text.h"
#include "shared/navigation/router.h"
#include "shared/widgets/account/sms_code_button.h"
#include "shared/widgets/bouncing_button.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

ForgotPasswordPage::ForgotPasswordPage(bool adding)
{
    const Action submit = [this, adding] { handleResetPassword(adding); };
    auth::submitOnEnter({m_phone, m_smsCode, m_newPassword, m_confirmPassword}, submit);
    m_smsCode->addTrailing(new SmsCodeButton(m_phone, {}));
    setAppBar(new CustomAppBar({}));
    setForm(Column{Spacing{14}, m_phone, m_smsCode, m_newPassword, m_confirmPassword, Gap{10},
                   new BouncingButton("确定", submit), new Text("验证身份，设置新密码", styles::secondary, centered)});
}

Task<> ForgotPasswordPage::handleResetPassword(bool adding)
{
    const QString phone = m_phone->text().trimmed(), code = m_smsCode->text().trimmed();
    const QString password = m_newPassword->text().trimmed(), repeated = m_confirmPassword->text().trimmed();
    if (!passes({{!phone.isEmpty(), "请输入手机号"},
                 {!code.isEmpty(), "请输入验证码"},
                 {!password.isEmpty(), "请输入新的密码"},
                 {!repeated.isEmpty(), "请确认密码"},
                 {password == repeated, "两次输入的密码不一致"}}))
        co_return;
    co_await AuthApiService::resetPassword(phone, code, password);
    ToastUtil::show("密码重置成功！请重新登录");
    // "/login" would send a user who is adding an account back to the one that is signed in.
    if (adding)
        Navigator::close(this);
    else
        routerProvider().go("/login");
}

} // namespace ondrel
