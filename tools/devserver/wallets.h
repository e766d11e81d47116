#pragma once

#include "devserver/server.h"

namespace ondrel::devserver {

/// Each account's coin balance in whole cents: what "/wallet/account" answers and what payments debit.
struct Wallets {
    static constexpr char keptAs[] = "wallets";
    /// Of an account whose balance has never moved: ¥12.00.
    static constexpr qint64 startingCents = 1200;

    qint64 balanceOf(UserId user) const;
    /// Moves the balance by `cents` (negative to debit) and pushes the fund event that tells the user's clients.
    void change(Server& server, UserId user, qint64 cents);

    QJsonObject save() const;
    void load(const Json& saved);

    /// Only the balances that have moved.
    std::map<UserId, qint64> cents;
};

} // namespace ondrel::devserver
