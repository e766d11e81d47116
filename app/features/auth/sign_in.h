#pragma once

#include "core/common/path.h"
#include "core/network/secure_storage_helper.h"
#include "services/auth/auth_api_service.h"

class QWidget;

// What every way of signing in has in common.

namespace ondrel {

using SecureStorageHelper::lastLoginAccountKey;
using SecureStorageHelper::lastLoginPhoneKey;

/// What a sign-in was made with; the check of a new device repeats it.
struct SignInAttempt {
    QString userName;
    QString password;
    DeviceIdentity device;
    bool skipTrustDialog = false;
};

/// True when somebody is now signed in; otherwise the user has been told why not.
Task<bool> installSignIn(Json result, QString withoutTokens);

/// Installs a login result, or opens the check that it asks for. True only when somebody is now signed in.
Task<bool> handleLoginResult(QWidget* page, Json result, SignInAttempt attempt);

/// Leaves for the main page. `rememberUnder` is the secure-store key of what the sign-in page will offer next time.
void finishSignIn(const QString& toast, const char* rememberUnder = nullptr, const QString& account = {});

/// The account of the last password sign-in, else the last phone number.
QString rememberedAccount();

/// A sign-in route that stays open to a user who is adding another account.
Path signInRoute(const Path& route, bool adding);

/// Shows the toast of the first check that fails, and then gives false.
bool passes(std::initializer_list<std::pair<bool, const char*>> checks);

} // namespace ondrel
