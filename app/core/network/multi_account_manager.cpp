/*
 * Keeps the list of known accounts as one JSON text in secure storage. Each change reads the whole
 * list, alters it in memory and writes it back, so nothing is cached between calls. Tokens are
 * stored beside the profile fields, and an account without an access token stays listed but cannot
 * be switched to.
 */
#include "core/network/multi_account_manager.h"

#include "core/common/clock.h"
#include "core/common/json.h"
#include "core/network/secure_storage_helper.h"

namespace ondrel::MultiAccountManager {

namespace {

using Accounts = QList<SavedAccount>;

constexpr char storeKey[] = "saved_accounts";

// Reading and writing both walk this table, so a new text field needs only a row here. Renaming a
// key makes the values stored under the old one read as empty. `updateTime` is a number and is
// handled apart.
constexpr std::pair<const char*, QString SavedAccount::*> textFields[] = {
    {"userId", &SavedAccount::userId},
    {"token", &SavedAccount::token},
    {"refreshToken", &SavedAccount::refreshToken},
    {"nickName", &SavedAccount::nickName},
    {"headImageThumb", &SavedAccount::headImageThumb},
    {"beautifulMark", &SavedAccount::beautifulMark},
    {"userName", &SavedAccount::userName},
};

Task<> store(const Accounts& accounts)
{
    QJsonArray list;
    for (const SavedAccount& account : accounts) {
        QJsonObject entry{{"updateTime", account.updateTime}};
        for (const auto& [key, field] : textFields)
            entry[key] = account.*field;
        list.append(entry);
    }
    return SecureStorageHelper::write(storeKey, Json(list).encode());
}

} // namespace

Task<Accounts> getSavedAccounts()
{
    const auto text = co_await SecureStorageHelper::read(storeKey);
    Accounts accounts;
    // A store that was never written is parsed as empty text and yields no accounts.
    for (const Json& entry : Json::parse(text.value_or(QString())).items()) {
        SavedAccount account{.updateTime = entry["updateTime"].integer()};
        for (const auto& [key, field] : textFields)
            account.*field = entry[key].text();
        // Every lookup by user goes by this id, so an entry without one is dropped, and the next
        // write removes it for good.
        if (!account.userId.isEmpty())
            accounts.append(account);
    }
    co_return accounts;
}

// A new account goes to the front, while a known one is replaced where it stands, so the order is
// that of first saving and not of `updateTime`.
Task<> saveOrUpdateAccount(SavedAccount account)
{
    Accounts accounts = co_await getSavedAccounts();
    account.updateTime = nowMs();
    const auto known = std::ranges::find(accounts, account.userId, &SavedAccount::userId);
    if (known == accounts.end()) {
        accounts.prepend(account);
    } else {
        // An update that brings no tokens keeps the stored ones. The other fields are overwritten
        // even when they are empty.
        for (const auto field : {&SavedAccount::token, &SavedAccount::refreshToken})
            if ((account.*field).isEmpty())
                account.*field = (*known).*field;
        *known = account;
    }
    // New accounts enter at the front, so the one that falls off the end is the one added longest
    // ago.
    co_await store(accounts.mid(0, maxAccounts));
}

Task<std::optional<SavedAccount>> signedInAccount(QString userId)
{
    const Accounts accounts = co_await getSavedAccounts();
    const auto account = std::ranges::find(accounts, userId, &SavedAccount::userId);
    if (account == accounts.end() || account->token.isEmpty())
        co_return std::nullopt;
    co_return *account;
}

// Without a stored access token the result is false and the current session is left untouched.
Task<bool> switchToAccount(QString userId)
{
    const auto account = co_await signedInAccount(userId);
    if (!account)
        co_return false;
    co_await SecureStorageHelper::switchSession(userId, account->token, account->refreshToken);
    co_return true;
}

// The profile stays, so the account can still be shown, but `signedInAccount` gives none for it
// until new tokens are saved.
Task<> forgetTokens(QString userId)
{
    Accounts accounts = co_await getSavedAccounts();
    const auto account = std::ranges::find(accounts, userId, &SavedAccount::userId);
    if (account == accounts.end())
        co_return;
    account->token.clear();
    account->refreshToken.clear();
    co_await store(accounts);
}

Task<> removeAccount(QString userId)
{
    Accounts accounts = co_await getSavedAccounts();
    accounts.removeIf([&](const SavedAccount& account) { return account.userId == userId; });
    co_await store(accounts);
}

Task<> clearAccounts()
{
    return SecureStorageHelper::remove(storeKey);
}

// The account is found by the refresh token that was spent, not by its user id, so the right entry
// is renewed even if another account has become current meanwhile. When no entry holds that token,
// nothing is written.
Task<> renewTokens(QString usedRefreshToken, QString accessToken, QString refreshToken)
{
    Accounts accounts = co_await getSavedAccounts();
    const auto account = std::ranges::find(accounts, usedRefreshToken, &SavedAccount::refreshToken);
    if (account == accounts.end())
        co_return;
    // Both are replaced in one write, because the next renewal looks for the new refresh token.
    account->token = accessToken;
    account->refreshToken = refreshToken;
    co_await store(accounts);
}

} // namespace ondrel::MultiAccountManager
