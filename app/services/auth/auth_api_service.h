#pragma once

#include "core/common/json.h"
#include "core/common/task.h"

namespace ondrel {

/// This installation as the service knows it.
struct DeviceIdentity {
    QString deviceCode;
    QString deviceBrand;

    /// `given`, with the stored values in place of those that are empty.
    static Task<DeviceIdentity> completed(DeviceIdentity given);
};

/// What the second sign-in of a new device brings along. Empty values are not sent.
struct RiskProof {
    QString riskSessionId;
    /// "SMS_CODE" or "OLD_DEVICE".
    QString verifyMethod;
    QString smsCode;
};

/// The account interface of the service. Each call gives the server's data or throws `ApiException`, whose message has
/// been shown by then.
///
/// A login result holds "accessToken", "refreshToken" and perhaps "deviceTrustSuggestion", or, when the device must be
/// verified first, "riskSessionId", "verifyMethods", "oldDeviceList" and "maskedPhone".
namespace AuthApiService {

/// These three give a login result; a registration that signs nobody in gives an object without tokens, or nothing.
Task<Json> login(QString userName, QString password, DeviceIdentity device = {}, RiskProof proof = {});
Task<Json> loginSms(QString phone, QString code);
Task<Json> registerAccount(QString phone, QString code, QString password, QString inviteCode);
Task<> trustDevice(DeviceIdentity device);

/// "id", and "image" in Base64.
Task<Json> getImgCaptcha();
Task<bool> verifyImgCaptcha(QString id, QString code);
/// `id` and `code` are those of a solved image captcha.
Task<> sendSmsCaptcha(QString phone, QString id, QString code);

// From here on `code` and `captcha` are codes from a text message.
Task<> resetPassword(QString phone, QString code, QString password);
Task<> modifyPassword(QString oldPassword, QString newPassword, QString captcha);
Task<> setPayPassword(QString payPassword, QString captcha);

Task<> bindPhone(QString phone, QString code);
Task<> verifyOldPhone(QString phone, QString code);
/// `oldPhone` may be empty.
Task<> changePhone(QString oldPhone, QString oldCode, QString newPhone, QString newCode);
Task<> unregister(QString code);
Task<Json> getRealNameInfo();
Task<> submitRealNameAuth(QJsonObject form);
Task<> updateUserSetting(QJsonObject settings);

Task<Json> getSelfInfo(bool showToast = true);
/// "/user/self" whatever its kind, for a caller that has its own words for an answer that is no profile.
Task<Json> getSelfAnswer(bool showToast = true);
Task<Json> findUserById(QString id, bool showToast = true);
Task<> updateProfile(QJsonObject profile);
Task<> applyFriend(QString friendId, QString remark, int source);

/// "qrCode", "pollToken", and "qrImage" in Base64 or as a data address.
Task<Json> generateQrCode();
/// "status" ("WAITING", "SCANNED", "EXPIRED" or "CONFIRMED") and, once confirmed, "authCode".
Task<Json> checkQrCodeStatus(QString qrCode, QString pollToken);
/// A login result.
Task<Json> exchangeQrCode(QString qrCode, QString pollToken, QString authCode);
// For the signed-in client that has scanned another one's code.
Task<> scanQrCode(QString qrCode);
Task<> confirmQrCode(QString qrCode);
Task<> cancelQrCode(QString qrCode);

Task<> sendRiskCaptcha(QString riskSessionId);
Task<> requestOldDeviceVerify(QString riskSessionId);
/// "status" ("WAITING_OLD_DEVICE_CONFIRM", "CONFIRMED", "REJECTED" or "EXPIRED") and "message".
Task<Json> checkRiskStatus(QString riskSessionId);
Task<> confirmOldDeviceLogin(QString riskSessionId);
Task<> rejectOldDeviceLogin(QString riskSessionId);

} // namespace AuthApiService

} // namespace ondrel
