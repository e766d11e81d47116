#pragma once

#include "core/common/task.h"

#include <QList>

#include <optional>

namespace ondrel {

struct SavedAccount {
    QString userId;
    QString token;
    QString refreshToken;
    QString nickName;
    QString headImageThumb;
    QString beautifulMark;
    QString userName;
    /// Epoch milliseconds; set when the account is saved.
    qint64 updateTime = 0;

    bool operator==(const SavedAccount&) const = default;
};

/// The accounts that the user can switch between without a password.
namespace MultiAccountManager {

inline constexpr int maxAccounts = 5;

/// The newest first. An unreadable list is empty.
Task<QList<SavedAccount>> getSavedAccounts();

/// A new account comes first and may push out the last; a known one keeps its place, and its tokens where none are
/// given.
Task<> saveOrUpdateAccount(SavedAccount account);

/// A saved account that has its tokens; none when it is unknown or has signed out.
Task<std::optional<SavedAccount>> signedInAccount(QString userId);

/// Makes a saved account's tokens the session's and its id the active one. False when it is unknown or has no token.
Task<bool> switchToAccount(QString userId);

/// An account that signed out keeps its name and picture in the list, but nobody comes back into it without signing in.
Task<> forgetTokens(QString userId);

Task<> removeAccount(QString userId);
Task<> clearAccounts();

/// Gives a refreshed pair to the account that holds `usedRefreshToken`, which the server no longer takes.
Task<> renewTokens(QString usedRefreshToken, QString accessToken, QString refreshToken);

} // namespace MultiAccountManager

} // namespace ondrel
