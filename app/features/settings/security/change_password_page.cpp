/*
 * Collects the phone number, the code, the old password and the new one twice, and changes the
 * password in one request. The button inside the code field takes its number from m_phone. submit
 * first lets passwordChangeRefusal pick the toast of the first failing check; after that it holds
 * the button busy, sends the request and closes the page on success.
 */
#include "features/settings/security/change_password_page.h"

#include "core/network/api_exception.h"
#include "features/settings/security/security_form.h"
#include "features/settings/security/security_rules.h"
#include "services/auth/auth_api_service.h"
#include "shared/kit/fields.h"
#include "shared/kit/scroll_view.h"
#include "shared/navigation/navigator.h"
#include "shared/widgets/account/password_strength_indicator.h"
#include "shared/widgets/account/sms_code_button.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

// Twenty characters is also the upper limit named in the hint for the new password.
TextField* passwordField(const QString& hint)
{
    return new TextField(hint, {.icon = "lock_outline", .maxLength = 20, .password = true});
}

} // namespace

ChangePasswordPage::ChangePasswordPage()
    : m_phone(new TextField("请输入手机号", {.icon = "smartphone", .maxLength = 20, .digitsOnly = true})),
      m_code(new TextField("请输入验证码", {.icon = "verified_user", .digitsOnly = true})),
      m_oldPassword(passwordField("请输入原密码")),
      m_newPassword(passwordField("8-20位，包含大小写、数字及特殊符号")),
      m_confirmation(passwordField("请再次输入新密码")),
      m_submit(new Button("提交", [this] { submit(); }, security::mainButton))
{
    m_code->addTrailing(new SmsCodeButton(m_phone, {.idle = "发送验证码", .sending = "发送中…"}));
    auto* strength = new PasswordStrengthIndicator;
    m_newPassword->changed.listen(strength, [strength](const QString& text) { strength->setPassword(text); });
    m_confirmation->submitted.listen(this, [this] { submit(); });

    setAppBar(new CustomAppBar("修改密码"));
    using security::labelled;
    setBody(new ScrollView(Column{Padding{20, 12, 20, 24}, Spacing{18}, labelled("手机号", m_phone),
                                  labelled("验证码", m_code), labelled("原密码", m_oldPassword),
                                  Column{Spacing{8}, labelled("新密码", m_newPassword), strength},
                                  labelled("确认密码", m_confirmation), Gap{8}, m_submit, Stretch{}}));
}

Task<> ChangePasswordPage::submit()
{
    // Trimmed before checking and sending, so blanks at either end do not count as part of a
    // password.
    const QString oldPassword = m_oldPassword->text().trimmed(), newPassword = m_newPassword->text().trimmed();
    const QString code = m_code->text().trimmed();
    if (const QString refusal = security::passwordChangeRefusal(m_phone->text().trimmed(), code, oldPassword,
                                                                newPassword, m_confirmation->text().trimmed());
        !refusal.isEmpty())
        co_return ToastUtil::show(refusal);

    m_submit->setBusy(true);
    // Runs when the coroutine ends, so a failed request frees the button at once, while after a
    // success it stays busy through the pause below.
    const Finally idle(this, [this] { m_submit->setBusy(false); });
    try {
        // modifyPassword is given no phone number; that field serves the code button and the check
        // for empty input.
        co_await AuthApiService::modifyPassword(oldPassword, newPassword, code);
    } catch (const ApiException&) {
        // The request's toast says why; the form stays as typed.
        co_return;
    }
    ToastUtil::show("修改密码成功");
    co_await delay(scaled(1s));
    Navigator::close(this);
}

} // namespace ondrel
