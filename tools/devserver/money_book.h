#pragma once

#include "core/common/clock.h"
#include "devserver/server.h"

#include <QTimer>

namespace ondrel::devserver {

/// The red packets and transfers: `server.state<MoneyBook>()`. Money is in whole cents and moves only on the balances
/// of `Wallets`; every operation checks all it needs before it changes anything, so that a refusal leaves the books
/// as they were. Times are epoch milliseconds; the `at` of a payment is when it happened, 0 for now (the demonstration
/// data tells of the past).
class MoneyBook {
public:
    static constexpr char keptAs[] = "moneyBook";

    static constexpr qint64 shareLimitCents = 20'000;
    static constexpr int countLimit = 5000;
    static constexpr int expireHours = 24;
    static constexpr qint64 lifetimeMs = expireHours * 3'600'000LL;

    struct Claim {
        qint64 id = 0;
        UserId user = 0;
        qint64 cents = 0;
        qint64 at = 0;
    };

    struct Packet {
        qint64 id = 0;
        UserId sender = 0;
        int scene = 1;
        /// The user of a one-to-one packet, or the group.
        qint64 target = 0;
        QString sessionId;
        int kind = 1;
        /// Fixed at sending; the n-th claim takes the n-th share.
        QList<qint64> shares;
        QList<Claim> claims;
        qint64 refundCents = 0;
        /// Its rest went back to the sender; `expired` tells that this happened because its time ran out.
        bool refunded = false;
        bool expired = false;
        QString coverUrl;
        QString remark;
        qint64 createdAt = 0;
        qint64 expiresAt = 0;

        qint64 totalCents() const;
        qint64 remainingCents() const;
        int remainingCount() const { return int(shares.size() - claims.size()); }
        const Claim* claimOf(UserId user) const;
    };

    struct Transfer {
        /// Kept by number: a new status goes last.
        enum class Status { Pending, Claimed, Refunded, Expired };

        qint64 id = 0;
        UserId sender = 0;
        UserId receiver = 0;
        int scene = 1;
        qint64 group = 0;
        QString sessionId;
        qint64 cents = 0;
        QString remark;
        Status status = Status::Pending;
        qint64 createdAt = 0;
        qint64 expiresAt = 0;
        qint64 claimedAt = 0;
        qint64 refundedAt = 0;
    };

    explicit MoneyBook(Server& server);

    /// The body of "/redPacket/send" without its pay password, which the caller has checked. A `requestId` seen before
    /// from the same sender pays nothing and gives the packet it paid for then.
    const Packet& sendRedPacket(UserId sender, const Json& param, qint64 at = 0);
    const Claim& claimRedPacket(UserId user, qint64 packetId, qint64 at = 0);
    const Transfer& sendTransfer(UserId sender, const Json& param, qint64 at = 0);
    const Transfer& claimTransfer(UserId user, qint64 transferId, qint64 at = 0);

    /// Refunds each packet remainder and pending transfer whose time has run out by `now`, once. It runs by itself
    /// every half minute and before every request of the money endpoints; a test brings expiry forward by calling it
    /// with a later time.
    void expireBy(qint64 now);

    /// These refuse the request when there is no such thing, or when `viewer` is no party to its chat.
    const Packet& packet(qint64 id, UserId viewer);
    const Transfer& transfer(qint64 id, UserId viewer);
    /// Why `user` may not claim the packet now, or none.
    std::optional<QString> claimRefusal(const Packet& packet, UserId user);
    static std::optional<QString> claimRefusal(const Transfer& transfer, UserId user);

    /// Money that has left a balance and not yet reached another one: open shares and pending transfers.
    qint64 heldCents() const;

    /// The address of an uploaded cover picture, under the id that a send names.
    QString addCover(const QString& url);

    const std::map<qint64, Packet>& packets() const { return m_packets; }
    const std::map<qint64, Transfer>& transfers() const { return m_transfers; }

    QJsonObject save() const;
    void load(const Json& saved);

private:
    /// The chat of a payment, after the checks that the sender may pay into it.
    QString chatFor(UserId sender, int scene, qint64 target);
    /// Tells the clients of each user once.
    void announce(const QList<UserId>& users, const QString& fundType, qint64 bizId, const QString& status,
                  UserId operatorId, const QString& sessionId);
    void refund(Packet& packet);
    void refund(Transfer& transfer, qint64 now);

    Server& m_server;
    std::map<qint64, Packet> m_packets;
    std::map<qint64, Transfer> m_transfers;
    /// Who paid with which request id, and for what.
    QHash<QString, qint64> m_payments;
    QHash<QString, QString> m_covers;
    std::unique_ptr<QTimer> m_expiry;
};

/// Whole cents of an amount text with at most two decimals ("12", "0.35", "10.5"), or none.
std::optional<qint64> centsOf(const Json& amount);
/// "12.30" for 1230.
QString amountText(qint64 cents);
/// ISO 8601 in UTC.
QString isoTime(qint64 ms);

} // namespace ondrel::devserver
