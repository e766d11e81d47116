#pragma once

#include "devserver/http.h"

#include <chrono>
#include <map>

namespace ondrel::devserver {

struct Account {
    UserId id = 0;
    QString phone;
    QString password;
    /// What "/user/self" answers.
    QJsonObject profile;

    QString nickName() const { return profile["nickName"].toString(); }
    QString headImage() const { return profile["headImage"].toString(); }
};

/// What a profile shows of a number: "138****0001" for "13800000001"; other lengths as they are.
QString maskedPhone(const QString& phone);

struct Tokens {
    QString accessToken;
    QString refreshToken;

    /// The data of a sign-in or a refresh.
    QJsonObject toJson() const { return {{"accessToken", accessToken}, {"refreshToken", refreshToken}}; }
};

class Accounts {
public:
    static constexpr UserId firstId = 10001;

    /// Without an id it gets the next free one. The profile is filled up with the keys that every user has.
    /// The reference stays valid.
    Account& add(Account account);
    Account* find(UserId id);
    /// By phone number or user name.
    Account* findByLogin(const QString& login);
    /// Refuses the request when there is no such user.
    Account& at(UserId id);
    const std::map<UserId, Account>& all() const { return m_accounts; }

    /// Begins a session.
    Tokens issueTokens(UserId id);
    /// A refresh token works once; none when it is unknown.
    std::optional<Tokens> refresh(const QString& refreshToken);
    /// 0 for a token that is unknown or has expired.
    UserId holderOf(const QString& accessToken) const;

    /// Of the access tokens issued from now on.
    void setTokenLifetime(std::chrono::milliseconds lifetime) { m_tokenLifetime = lifetime; }
    /// Every access token issued so far expires; the refresh tokens still work.
    void expireTokens() { m_accessTokens.clear(); }
    /// Ends every session of a user: a refresh is refused too.
    void revokeTokens(UserId id);

    /// The accounts and their sessions, for the state file.
    QJsonObject save() const;
    void load(const Json& saved);

private:
    struct Grant {
        UserId holder = 0;
        qint64 expiresAt = 0;
    };

    std::map<UserId, Account> m_accounts;
    QHash<QString, Grant> m_accessTokens;
    QHash<QString, UserId> m_refreshTokens;
    std::chrono::milliseconds m_tokenLifetime = std::chrono::minutes(30);
};

} // namespace ondrel::devserver
