#pragma once

#include "features/auth/form_pieces.h"
#include "features/auth/sign_in.h"

namespace ondrel {

/// Proves a sign-in from a new device: by a text message, or by the approval of a trusted device.
class RiskVerificationPage : public AppScaffold {
public:
    /// `extra` holds "riskData" and the "userName", "password", "deviceCode" and "deviceBrand" of the sign-in.
    explicit RiskVerificationPage(const Json& extra);

private:
    QWidget* buildSmsContent(const QString& maskedPhone);
    QWidget* buildOldDeviceContent(const QList<Json>& devices);
    Row buildTrustCheckbox();

    Task<> sendRiskSmsCode();
    Task<> submitSmsVerification(TextField* codeField, Button* button);
    Task<> startOldDeviceVerify();
    Task<> signInAgain(QString method, QString smsCode, QString toast);

    QString m_riskSessionId;
    SignInAttempt m_attempt;
    State<bool> m_trustDevice{true};
    /// Empty unless a trusted device is being waited for.
    State<QString> m_statusMessage;
    TaskScope m_oldDevice;
};

} // namespace ondrel
