#include "features/auth/login_page.h"

#include "core/network/secure_storage_helper.h"
#include "features/auth/sign_in.h"
#include "shared/kit/text.h"
#include "shared/navigation/router.h"
#include "shared/widgets/account/sms_code_button.h"
#include "shared/widgets/bouncing_button.h"
#include "shared/widgets/loading_overlay.h"

namespace ondrel {

namespace {
constexpr int passwordTab = 1;
}

LoginPage::LoginPage(bool adding, const QString& account)
{
    const Action submit = [this] { handleLogin(); };
    const auto opens = [adding](const Path& route) {
        return [=] { routerProvider().push(signInRoute(route, adding)); };
    };
    auth::submitOnEnter({m_phone, m_smsCode, m_account, m_password}, submit);
    m_smsCode->addTrailing(new SmsCodeButton(m_phone, {.sending = "发送中…"}));

    setAppBar(new CustomAppBar({}));
    setForm(Column{Spacing{14}, m_tabs, Gap{6}, m_phone, m_smsCode, m_account, m_password, Gap{10},
                   new BouncingButton("登录", submit),
                   Row{new Text("还没有账号？", styles::secondary), linkButton("立即注册", opens("/register")),
                       Stretch{}, linkButton("忘记密码", opens("/forgot_password"), 13, colors::secondaryText)}},
            m_agreement);

    m_tabs->current.set(passwordTab);
    m_tabs->current.watch(this, [this](int tab) {
        for (TextField* field : {m_phone, m_smsCode})
            field->setVisible(tab != passwordTab);
        for (TextField* field : {m_account, m_password})
            field->setVisible(tab == passwordTab);
    });
    if (!adding) {
        m_account->setText(rememberedAccount());
        m_phone->setText(SecureStorageHelper::readNow(lastLoginPhoneKey).value_or(QString()));
    } else if (!account.isEmpty()) {
        m_account->setText(account);
        m_phone->setText(account);
    }
}

Task<> LoginPage::handleLogin()
{
    const bool byPassword = m_tabs->current.get() == passwordTab;
    const QString user = (byPassword ? m_account : m_phone)->text().trimmed();
    const QString secret = (byPassword ? m_password : m_smsCode)->text().trimmed();
    if (!passes({{m_agreement->agreed(), m_agreement->reminder()},
                 {!user.isEmpty(), byPassword ? "请输入账号" : "请输入手机号"},
                 {!secret.isEmpty(), byPassword ? "请输入密码" : "请输入验证码"}}))
        co_return;

    co_await m_signIn.restart();
    const LoadingOverlay busy("登录中…");
    const Json result =
        co_await (byPassword ? AuthApiService::login(user, secret) : AuthApiService::loginSms(user, secret));
    if (co_await handleLoginResult(this, result, {user, byPassword ? secret : QString()}))
        finishSignIn("登录成功！", byPassword ? lastLoginAccountKey : lastLoginPhoneKey, user);
}

} // namespace ondrel
