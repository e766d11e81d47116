#pragma once

#include "core/common/task.h"

/// The secure key-value store of this instance. The asynchronous functions load it first when need be. Once it is
/// loaded, a change is visible at once, and its task finishes when it is on disk or throws `Error` when that fails.
namespace ondrel::SecureStorageHelper {

inline constexpr char activeUserIdKey[] = "active_user_id";
/// What the sign-in page offers next time: the account of the last password sign-in, else the last phone number.
inline constexpr char lastLoginAccountKey[] = "last_login_account";
inline constexpr char lastLoginPhoneKey[] = "last_login_phone";

/// Never fails: a store that cannot be read is empty.
Task<> load();

Task<std::optional<QString>> read(QString key);
/// For use once `load` has finished; before that it finds nothing.
std::optional<QString> readNow(const QString& key);
Task<> write(QString key, QString value);
Task<> remove(QString key);

/// None when no token, or an empty one, is stored.
Task<std::optional<QString>> getToken();
std::optional<QString> tokenNow();
std::optional<QString> refreshTokenNow();

/// Begins a session, by a sign-in or a switch of account.
Task<> saveTokens(QString accessToken, QString refreshToken);
/// Begins a session and names its user in one write.
Task<> switchSession(QString userId, QString accessToken, QString refreshToken);
/// Replaces the tokens of the running session.
Task<> renewTokens(QString accessToken, QString refreshToken);
/// Ends the session: removes both tokens and `activeUserIdKey`.
Task<> clearTokens();
/// Changes whenever a session begins or ends, so that late work can tell that its account has gone.
quint64 sessionSerial();

/// The identifier of this installation, made on first use.
Task<QString> getDeviceCode();
/// The system and the machine's model, as the device list shows them.
Task<QString> getDeviceBrandAsync();

} // namespace ondrel::SecureStorageHelper
