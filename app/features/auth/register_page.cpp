#include "features/auth/register_page.h"

#include "core/common/password_validator.h"
#include "features/auth/sign_in.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/text.h"
#include "shared/navigation/router.h"
#include "shared/widgets/account/password_strength_indicator.h"
#include "shared/widgets/account/sms_code_button.h"
#include "shared/widgets/bouncing_button.h"
#include "shared/widgets/loading_overlay.h"

namespace ondrel {

namespace {

/// The fields and the button, which both layouts share but for their wording.
class RegisterForm : public QWidget {
public:
    RegisterForm(bool desktop, const auth::AgreementRow* agreement) : m_desktop(desktop), m_agreement(agreement)
    {
        const Action submit = [this] { handleRegister(); };
        auth::submitOnEnter({m_phone, m_smsCode, m_password, m_inviteCode}, submit);
        m_smsCode->addTrailing(new SmsCodeButton(m_phone, desktop ? SmsCodeTexts{"获取验证码", "s后获取"}
                                                                  : SmsCodeTexts{.sending = "发送中…"}));
        auto* strength = new PasswordStrengthIndicator;
        m_password->changed.listen(this, [strength](const QString& password) { strength->setPassword(password); });
        m_submit = new BouncingButton(desktop ? "立即注册" : "注册并登录", submit, 46);
        Column{Spacing{12},  m_phone, m_smsCode, m_password, Row{Padding{4, 0}, strength},
               m_inviteCode, Gap{6},  m_submit}
            .attachTo(this);
    }

private:
    Task<> handleRegister()
    {
        const QString phone = m_phone->text().trimmed(), code = m_smsCode->text().trimmed();
        const QString password = m_password->text().trimmed();
        const auto missing = [this](const char* narrowText) { return m_desktop ? "请完整填写注册信息" : narrowText; };
        if (!m_submit->isEnabled() || !passes({{m_agreement->agreed(), m_agreement->reminder()},
                                               {!phone.isEmpty(), missing("请输入手机号")},
                                               {!code.isEmpty(), missing("请输入验证码")},
                                               {!password.isEmpty(), missing("请设置密码")},
                                               {PasswordValidator::isValid(password), PasswordValidator::ruleText}}))
            co_return;

        m_submit->setBusy(true);
        const Finally idle(this, [this] { m_submit->setBusy(false); });
        std::optional<LoadingOverlay> busy;
        if (!m_desktop)
            busy.emplace("注册中…");
        Json result = co_await AuthApiService::registerAccount(phone, code, password, m_inviteCode->text());
        if (!result["accessToken"].isPresent())
            result = co_await AuthApiService::login(phone, password);
        if (co_await installSignIn(result, "自动登录失败，请返回登录"))
            finishSignIn("注册成功，已自动登录！");
    }

    bool m_desktop;
    const auth::AgreementRow* m_agreement;
    TextField* m_phone = auth::phoneField();
    TextField* m_smsCode = auth::codeField();
    TextField* m_password = auth::passwordField("8-20位，包含大小写、数字及特殊符号", 20);
    TextField* m_inviteCode = auth::inviteField();
    Button* m_submit;
};

Action backToLogin(QWidget* page)
{
    return [page] {
        if (!Navigator::close(page))
            routerProvider().go("/login");
    };
}

} // namespace

RegisterPage::RegisterPage()
{
    auto* agreement = new auth::AgreementRow(false);
    setAppBar(new CustomAppBar({}));
    setForm(Column{Spacing{14}, new RegisterForm(false, agreement),
                   Row{Stretch{}, new Text("已有账号？", styles::secondary), linkButton("立即登录", backToLogin(this)),
                       Stretch{}}},
            agreement);
}

DesktopRegisterPage::DesktopRegisterPage() : CardPage({480, 620})
{
    auto* agreement = new auth::AgreementRow(true);
    const Column content{Padding{52, 32, 52, 20},
                         auth::brand(true),
                         Gap{12},
                         Stretch{},
                         new Text("注册账号", styles::title, centered),
                         Gap{16},
                         new RegisterForm(true, agreement),
                         Gap{14},
                         Centered{linkButton("已有账号？去登录", backToLogin(this))},
                         Gap{8},
                         Stretch{},
                         agreement};
    Column{new ScrollView(content)}.attachTo(card());
}

} // namespace ondrel
