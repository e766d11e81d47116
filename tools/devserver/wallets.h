#pragma once

#include "devserver/server.h"

namespace ondrel::devserver {

/// The kinds of change that a bill names, as the client titles them.
enum class BillKind {
    Other = 0,
    Recharge = 1,
    Membership = 2,
    Decoration = 3,
    Number = 4,
    Refund = 5,
    PacketSent = 7,
    PacketClaimed = 8,
    PacketRefund = 9,
    TransferSent = 10,
    TransferClaimed = 11,
    TransferRefund = 12,
};

/// What moved an account's balance, for its bill.
struct Movement {
    BillKind kind;
    /// The bill's title where its kind has none.
    QString remark = {};
    /// Epoch milliseconds; none is now.
    qint64 at = 0;
};

/// Each account's coin balance in whole cents, with a bill for every movement of it: what "/wallet/account" and
/// "/wallet/bill/page" answer, and what payments debit. The bills always add up to the balance.
struct Wallets {
    static constexpr char keptAs[] = "wallets";
    /// Of an account whose balance has never moved: ¥12.00, the new user's gift, which its first bill tells.
    static constexpr qint64 startingCents = 1200;

    qint64 balanceOf(UserId user) const;
    /// Moves the balance by `cents` (negative to debit), writes its bill and pushes the fund event that tells the
    /// user's clients. Without a movement it is the service's own adjustment.
    void change(Server& server, UserId user, qint64 cents, const Movement& movement = {BillKind::Other, "系统调整"});
    /// Newest first.
    const QJsonArray& billsOf(Server& server, UserId user);

    QJsonObject save() const;
    void load(const Json& saved);

    /// Only the balances that have moved.
    std::map<UserId, qint64> cents;
    std::map<UserId, QJsonArray> bills;

private:
    /// An account's first bill is the gift, just before its first movement.
    QJsonArray& ledgerOf(Server& server, UserId user, qint64 firstMovementAt);
};

} // namespace ondrel::devserver
