#include "features/auth/sign_in.h"

#include "core/network/secure_storage_helper.h"
#include "features/auth/device_dialogs.h"
#include "services/account/current_user_notifier.h"
#include "shared/navigation/router.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

Task<> suggestTrust(Navigator* root, DeviceIdentity device)
{
    const QString userId = currentUserId();
    co_await delay(400ms);
    if (userId == currentUserId())
        DeviceTrustDialog::show(root, device);
}

} // namespace

Task<bool> installSignIn(Json result, QString withoutTokens)
{
    try {
        if (co_await CurrentUserNotifier::instance().loginSuccess(result))
            co_return true;
        ToastUtil::show(withoutTokens);
    } catch (const std::exception& error) {
        // Nobody else tells of an unusable profile or of tokens that cannot be stored.
        ToastUtil::show(errorText(error));
    }
    co_return false;
}

Task<bool> handleLoginResult([[maybe_unused]] QWidget* page, Json result, SignInAttempt attempt)
{
    if (result["accessToken"].text().isEmpty() && !result["riskSessionId"].text().isEmpty()) {
        const DeviceIdentity device = co_await DeviceIdentity::completed(attempt.device);
        routerProvider().push(signInRoute("/risk_verification", authTokenProvider()->has_value()),
                              QJsonObject{{"riskData", result.value()},
                                          {"userName", attempt.userName},
                                          {"password", attempt.password},
                                          {"deviceCode", device.deviceCode},
                                          {"deviceBrand", device.deviceBrand}});
        co_return false;
    }
    if (!co_await installSignIn(result, "登录失败，请重试"))
        co_return false;
    if (result["deviceTrustSuggestion"].isTrue() && !attempt.skipTrustDialog)
        suggestTrust(ToastUtil::navigatorKey(), attempt.device);
    co_return true;
}

void finishSignIn(const QString& toast, const char* rememberUnder, const QString& account)
{
    if (rememberUnder)
        SecureStorageHelper::write(rememberUnder, account);
    ToastUtil::show(toast);
    routerProvider().go("/");
}

QString rememberedAccount()
{
    const QString account = SecureStorageHelper::readNow(lastLoginAccountKey).value_or(QString());
    return account.isEmpty() ? SecureStorageHelper::readNow(lastLoginPhoneKey).value_or(QString()) : account;
}

Path signInRoute(const Path& route, bool adding)
{
    return adding ? route.with("mode", "add") : route;
}

bool passes(std::initializer_list<std::pair<bool, const char*>> checks)
{
    const auto* failed = std::ranges::find(checks, false, &std::pair<bool, const char*>::first);
    if (failed != checks.end())
        ToastUtil::show(failed->second);
    return failed == checks.end();
}

} // namespace ondrel
