#pragma once

#include "devserver/server.h"

namespace ondrel::devserver {

/// What the sign-in endpoints remember, for tests to read and arrange: `server.state<SignIn>()`.
struct SignIn {
    struct QrCode {
        QString pollToken;
        QString status = "WAITING";
        UserId user = 0;
        QString authCode;
    };

    struct Risk {
        UserId user = 0;
        QString deviceBrand;
        QString status = "WAITING_OLD_DEVICE_CONFIRM";
    };

    /// Does what a phone does with the newest QR code.
    void scanNewestQrCode(UserId user, bool confirm);
    /// Refuses a code that was not sent to `phone`; the right one works once.
    void spendSmsCode(const QString& phone, const QString& code);

    /// Answers by captcha id, and the newest answer.
    QHash<QString, QString> captchas;
    QString newestCaptcha;
    /// By phone number.
    QHash<QString, QString> smsCodes;
    QHash<QString, QrCode> qrCodes;
    QString newestQrCode;
    QHash<QString, Risk> risks;

    /// These must verify a device that they do not trust.
    QSet<UserId> protectedUsers;
    QSet<std::pair<UserId, QString>> trustedDevices;
    bool suggestsTrust = false;
};

} // namespace ondrel::devserver
