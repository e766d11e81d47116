/*
 * Takes a message code and a six-digit password entered twice, and sets the password in one
 * request. The bound number comes from the signed-in profile on each use rather than from a copy
 * kept here, and showProfile derives the title, button label and displayed number from the same
 * profile. submit checks the form, sends it, starts a profile refresh and closes the page.
 */
#include "features/settings/security/set_pay_password_page.h"

#include "core/common/error.h"
#include "core/common/log.h"
#include "core/network/api_exception.h"
#include "features/settings/security/security_form.h"
#include "features/settings/security/security_rules.h"
#include "features/settings/security/sms_code_entry.h"
#include "services/account/account_providers.h"
#include "services/account/current_user_notifier.h"
#include "services/auth/auth_api_service.h"
#include "shared/kit/fields.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/navigator.h"
#include "shared/widgets/money/pay_password_dialog.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

TextField* payPasswordField(const QString& hint)
{
    // The field itself limits input to six digits; payPasswordRefusal still has to catch fewer.
    return new TextField(hint, {.icon = "lock_outline", .maxLength = 6, .digitsOnly = true, .password = true});
}

QString boundPhone()
{
    return security::boundPhoneOf(rawUserProfileProvider().get());
}

} // namespace

SetPayPasswordPage::SetPayPasswordPage()
    : m_phone(new Text({}, styles::body.bold())),
      m_code(new TextField("请输入短信验证码", {.icon = "sms", .maxLength = 6, .digitsOnly = true})),
      m_payPassword(payPasswordField("请输入6位纯数字密码")),
      m_confirmation(payPasswordField("请再次输入6位纯数字密码")),
      m_submit(new Button("设置支付密码", [this] { submit(); }, security::mainButton))
{
    m_code->addTrailing(
        new SmsCodeButton([this] { return phoneToVerify(); }, {.idle = "获取验证码", .sending = "发送中…"}));
    m_confirmation->submitted.listen(this, [this] { submit(); });

    auto* destination =
        new Surface(cardStyle, Row{Padding{16, 14}, Spacing{10}, new Icon("smartphone", 20, colors::primary),
                                   new Text("验证码将发送至手机: ", styles::secondary), Expanded{m_phone}});
    setAppBar(m_bar);
    using security::labelled;
    setBody(new ScrollView(Column{Padding{20, 12, 20, 24}, Spacing{18}, destination, labelled("短信验证码", m_code),
                                  labelled("6位数字支付密码", m_payPassword), labelled("确认支付密码", m_confirmation),
                                  Gap{8}, m_submit, Stretch{}}));
    // The constructor sets neither the number in m_phone nor the final title itself; they come
    // from showProfile, which runs only through this watch.
    rawUserProfileProvider().watch(this, [this] { showProfile(); });
}

void SetPayPasswordPage::showProfile()
{
    const QString title = hasPayPassword(rawUserProfileProvider().get()) ? "修改支付密码" : "设置支付密码";
    m_bar->setTitle(title);
    m_submit->setLabel(title);
    // A bound user name that is not exactly eleven characters long is shown whole.
    m_phone->setText(security::shownPhone(boundPhone(), security::Masking::exactlyEleven));
}

Task<std::optional<QString>> SetPayPasswordPage::phoneToVerify()
{
    const QString phone = boundPhone();
    if (phone.isEmpty()) {
        ToastUtil::show("未找到绑定手机号，请先绑定手机号");
        co_return std::nullopt;
    }
    // The user is asked to complete the number only when it holds an asterisk.
    co_return co_await security::completePhone(this, phone);
}

Task<> SetPayPasswordPage::submit()
{
    const QString code = m_code->text().trimmed(), payPassword = m_payPassword->text().trimmed();
    if (const QString refusal = security::payPasswordRefusal(code, payPassword, m_confirmation->text().trimmed());
        !refusal.isEmpty())
        co_return ToastUtil::show(refusal);

    m_submit->setBusy(true);
    // Frees the button when the coroutine ends, on failure as well as after the closing pause.
    const Finally idle(this, [this] { m_submit->setBusy(false); });
    try {
        co_await AuthApiService::setPayPassword(payPassword, code);
    } catch (const ApiException& error) {
        // The server's words only: the request held the password.
        debugLog("====== [SetPayPasswordPage] ERROR: %1 ======", errorText(error));
        co_return;
    }
    ToastUtil::show("支付密码设置成功");
    // Not awaited: the page closes after the pause whether or not the refreshed profile has
    // arrived.
    CurrentUserNotifier::instance().refreshSelfInfo();
    co_await delay(scaled(500ms));
    Navigator::close(this);
}

} // namespace ondrel
