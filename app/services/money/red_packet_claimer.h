#pragma once

#include "core/common/task.h"
#include "services/money/money_records.h"

namespace ondrel {

/// Nothing is left in the packet for the user: their own share is taken, or no share is left.
bool isSpentFor(const RedPacketDetail& packet);
/// It shows the open button: not spent, and neither expired nor refunded.
bool isOpenable(const RedPacketDetail& packet);

/// What came of opening a packet.
struct RedPacketOpening {
    /// The user's share; none when the claim was refused or the service gave none.
    std::optional<RedPacketClaim> claim;
    /// The packet as it stands now: refreshed, turned spent, or the one given.
    RedPacketDetail packet;
};

/// Opens red packets. A claim goes on when its dialog has closed: the registry records it either way, for the account
/// that began it.
class RedPacketClaimer : public QObject {
public:
    static RedPacketClaimer& instance();

    /// Claims a share (contention is tried again by the service), records it, has the balance fetched, and gives the
    /// packet as it now is; a detail that cannot be had after a claim leaves the one given. A refusal is told, then
    /// refreshes the packet, and one that means it is gone turns it spent when the refresh fails; a packet that is
    /// gone or spent is recorded too.
    Task<RedPacketOpening> open(RedPacketDetail packet);
    /// The packet as it stands now, recorded when nothing is left in it for the user; the record is kept also when
    /// whoever asked has gone meanwhile. Failures reach the caller.
    Task<std::optional<RedPacketDetail>> look(QString packetId);
};

/// The words of a refused claim: the failure's message, or that the packet ran out when it has none.
QString refusalOf(const std::exception& error);
/// The service's refusal says the packet cannot be had any more.
bool meansGone(const QString& refusal);

} // namespace ondrel
