#include "services/auth/auth_api_service.h"

#include "core/network/api_client.h"
#include "core/network/secure_storage_helper.h"

namespace ondrel {

Task<DeviceIdentity> DeviceIdentity::completed(DeviceIdentity given)
{
    if (given.deviceCode.isEmpty())
        given.deviceCode = co_await SecureStorageHelper::getDeviceCode();
    if (given.deviceBrand.isEmpty())
        given.deviceBrand = co_await SecureStorageHelper::getDeviceBrandAsync();
    co_return given;
}

namespace AuthApiService {

namespace {

/// The kind of client that we are.
constexpr int terminal = 2;

ApiClient& api()
{
    return ApiClient::instance();
}

Task<> send(HttpMethod method, Path path, QJsonValue body = {})
{
    co_await api().request(method, std::move(path), std::move(body));
}

Task<> post(Path path, QJsonObject body)
{
    return send(HttpMethod::Post, std::move(path), body);
}

Task<> put(Path path, QJsonObject body)
{
    return send(HttpMethod::Put, std::move(path), body);
}

Task<Json> postFrom(DeviceIdentity given, Path path, QJsonObject body = {})
{
    const DeviceIdentity device = co_await DeviceIdentity::completed(std::move(given));
    body["deviceCode"] = device.deviceCode;
    body["deviceBrand"] = device.deviceBrand;
    co_return co_await api().post(std::move(path), body);
}

Task<> postPhoneCode(const Path& path, const QString& phone, const QString& code)
{
    return send(HttpMethod::Post, path.with("phone", phone).with("code", code).with("terminal", terminal));
}

void addIfFilled(QJsonObject& body, const char* key, const QString& value)
{
    if (!value.isEmpty())
        body[key] = value;
}

} // namespace

Task<Json> login(QString userName, QString password, DeviceIdentity device, RiskProof proof)
{
    QJsonObject body{{"terminal", terminal}, {"userName", userName}, {"password", password}};
    addIfFilled(body, "riskSessionId", proof.riskSessionId);
    addIfFilled(body, "verifyMethod", proof.verifyMethod);
    addIfFilled(body, "smsCode", proof.smsCode);
    return postFrom(std::move(device), "/login", body);
}

Task<Json> loginSms(QString phone, QString code)
{
    return postFrom({}, "/loginSms", {{"terminal", terminal}, {"userName", phone}, {"code", code}});
}

Task<Json> registerAccount(QString phone, QString code, QString password, QString inviteCode)
{
    QJsonObject body{{"phone", phone},       {"userName", phone}, {"code", code},
                     {"password", password}, {"mode", "phone"},   {"terminal", terminal}};
    addIfFilled(body, "inviteCode", inviteCode.trimmed());
    const Json reply = co_await api().post("/register", body);
    if (!reply.isObject())
        co_return Json();
    co_return reply["data"].isObject() ? reply["data"] : reply;
}

Task<> trustDevice(DeviceIdentity device)
{
    co_await postFrom(std::move(device), "/user/device/trust");
}

Task<Json> getImgCaptcha()
{
    return api().post("/captcha/img/code");
}

Task<bool> verifyImgCaptcha(QString id, QString code)
{
    // The path is spelt this way on the server.
    const Json reply = co_await api().get(Path("/captcha/img/vertify").with("id", id).with("code", code));
    co_return reply.isTrue() || reply["data"].isTrue();
}

Task<> sendSmsCaptcha(QString phone, QString id, QString code)
{
    return post("/captcha/sms/code", {{"phone", phone}, {"id", id}, {"code", code}, {"terminal", terminal}});
}

Task<> resetPassword(QString phone, QString code, QString password)
{
    return put("/resetPwd", {{"phone", phone},
                             {"code", code},
                             {"password", password},
                             {"confirmPassword", password},
                             {"email", ""},
                             {"mode", "phone"}});
}

Task<> modifyPassword(QString oldPassword, QString newPassword, QString captcha)
{
    return put("/modifyPwd", {{"oldPassword", oldPassword},
                              {"newPassword", newPassword},
                              {"confirmPassword", newPassword},
                              {"captcha", captcha}});
}

Task<> setPayPassword(QString payPassword, QString captcha)
{
    return put("/user/payPassword", {{"payPassword", payPassword}, {"captcha", captcha}});
}

Task<> bindPhone(QString phone, QString code)
{
    return postPhoneCode("/user/bindPhone", phone, code);
}

Task<> verifyOldPhone(QString phone, QString code)
{
    return postPhoneCode("/user/verifyOldPhone", phone, code);
}

Task<> changePhone(QString oldPhone, QString oldCode, QString newPhone, QString newCode)
{
    QJsonObject body{{"oldCode", oldCode}, {"newPhone", newPhone}, {"newCode", newCode}};
    addIfFilled(body, "oldPhone", oldPhone);
    return put("/user/changePhone", body);
}

Task<> unregister(QString code)
{
    return send(HttpMethod::Delete, "/unregister", QJsonObject{{"code", code}});
}

Task<Json> getRealNameInfo()
{
    return api().get("/realname/auth/info", {.expect = Expect::Object});
}

Task<> submitRealNameAuth(QJsonObject form)
{
    return post("/realname/auth/submit", std::move(form));
}

Task<> updateUserSetting(QJsonObject settings)
{
    return put("/user/updateUserSetting", std::move(settings));
}

Task<Json> getSelfInfo(bool showToast)
{
    return api().get("/user/self", {showToast, Expect::Object});
}

Task<Json> getSelfAnswer(bool showToast)
{
    return api().get("/user/self", {showToast});
}

Task<Json> findUserById(QString id, bool showToast)
{
    return api().get(Path("/user/find").segment(id), {showToast, Expect::Object});
}

Task<> updateProfile(QJsonObject profile)
{
    return put("/user/update", std::move(profile));
}

Task<> applyFriend(QString friendId, QString remark, int source)
{
    return post("/friend/request/apply",
                {{"friendId", parseInteger(friendId).value_or(0)}, {"remark", remark}, {"source", source}});
}

Task<Json> generateQrCode()
{
    return postFrom({}, "/qrLogin/generate");
}

Task<Json> checkQrCodeStatus(QString qrCode, QString pollToken)
{
    return api().get(Path("/qrLogin/status").segment(qrCode).with("pollToken", pollToken));
}

Task<Json> exchangeQrCode(QString qrCode, QString pollToken, QString authCode)
{
    return api().post("/qrLogin/exchange",
                      QJsonObject{{"qrCode", qrCode}, {"pollToken", pollToken}, {"authCode", authCode}});
}

Task<> scanQrCode(QString qrCode)
{
    return post("/qrLogin/scan", {{"qrCode", qrCode}});
}

Task<> confirmQrCode(QString qrCode)
{
    return post("/qrLogin/confirm", {{"qrCode", qrCode}});
}

Task<> cancelQrCode(QString qrCode)
{
    return post("/qrLogin/cancel", {{"qrCode", qrCode}});
}

Task<> sendRiskCaptcha(QString riskSessionId)
{
    return post("/login/risk/sendCaptcha", {{"riskSessionId", riskSessionId}});
}

Task<> requestOldDeviceVerify(QString riskSessionId)
{
    return post("/login/risk/requestOldDeviceVerify", {{"riskSessionId", riskSessionId}});
}

Task<Json> checkRiskStatus(QString riskSessionId)
{
    return api().get(Path("/login/risk/status").segment(riskSessionId));
}

Task<> confirmOldDeviceLogin(QString riskSessionId)
{
    return post("/login/risk/confirm", {{"riskSessionId", riskSessionId}});
}

Task<> rejectOldDeviceLogin(QString riskSessionId)
{
    return post("/login/risk/reject", {{"riskSessionId", riskSessionId}});
}

} // namespace AuthApiService

} // namespace ondrel
