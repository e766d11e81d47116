#pragma once

#include "devserver/http.h"

namespace ondrel::devserver {

/// What the security endpoints remember: `server.state<Security>()`.
struct Security {
    static constexpr const char* keptAs = "security";

    /// Whether `payPassword` is the one that `user` has set; the payments check it.
    bool checksPayPassword(UserId user, const QString& payPassword) const;
    void setPayPassword(UserId user, const QString& payPassword);
    bool hasPayPassword(UserId user) const { return m_payPasswords.contains(user); }

    /// The code with which each user has proved the number he is leaving, until the change spends it.
    QHash<UserId, QString> provenOldCodes;

    QJsonValue save() const;
    void load(const Json& saved);

private:
    /// Hashed, as a service keeps them.
    QHash<UserId, QString> m_payPasswords;
};

} // namespace ondrel::devserver
