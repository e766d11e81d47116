#pragma once

#include "features/auth/form_pieces.h"
#include "shared/kit/tabs.h"

namespace ondrel {

/// The sign-in form of a narrow window: by text-message code or by password.
class LoginPage : public auth::FormPage {
public:
    explicit LoginPage(bool adding, const QString& account = {});

private:
    Task<> handleLogin();

    Tabs* m_tabs = new Tabs({"验证码登录", "密码登录"}, Tabs::Look::Underline, 16);
    TextField* m_phone = auth::phoneField();
    TextField* m_smsCode = auth::codeField();
    TextField* m_account = auth::phoneField("请输入账号");
    TextField* m_password = auth::passwordField("请输入密码");
    auth::AgreementRow* m_agreement = new auth::AgreementRow(false);
    TaskScope m_signIn;
};

} // namespace ondrel
