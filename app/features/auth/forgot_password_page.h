#pragma once

#include "features/auth/form_pieces.h"

namespace ondrel {

class ForgotPasswordPage : public auth::FormPage {
public:
    explicit ForgotPasswordPage(bool adding);

private:
    Task<> handleResetPassword(bool adding);

    TextField* m_phone = auth::phoneField();
    TextField* m_smsCode = auth::codeField();
    TextField* m_newPassword = auth::passwordField("新的密码");
    TextField* m_confirmPassword = auth::passwordField("确认密码");
};

} // namespace ondrel
