#pragma once

#include "features/auth/form_pieces.h"

namespace ondrel {

/// The sign-in card of a wide window: by QR code or, behind the corner badge, by account.
class DesktopLoginPage : public auth::CardPage {
public:
    explicit DesktopLoginPage(bool adding, const QString& account = {});

private:
    QWidget* buildAccountLayout(bool adding);
    void setQrMode(bool qrMode);
    Task<> signIn();

    TextField* m_account = auth::phoneField("请输入账号");
    TextField* m_password = auth::passwordField("请输入密码");
    auth::AgreementRow* m_agreement = new auth::AgreementRow(true);
    QWidget* m_accountTab = nullptr;
    QWidget* m_qrTab = new QWidget;
    State<bool> m_isQrMode{true};
    TaskScope m_signIn;
};

} // namespace ondrel
