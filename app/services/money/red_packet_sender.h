#pragma once

#include "core/common/task.h"
#include "core/database/entities.h"
#include "services/money/money_payer.h"
#include "services/money/money_records.h"

namespace ondrel {

/// A red packet on its way: what is paid, and the chat it goes to.
struct RedPacketSend {
    RedPacketSendParam param;
    /// Whose store the paid message goes to: the signed-in user when the payment began.
    QString ownerId;
    /// The chat's session id; empty when the opener did not know it.
    QString sessionId;
    bool isGroup = false;
};

/// Pays red packets. A payment that the service has taken is finished when its page has closed: the balance is
/// fetched again, the packet is stored as the user's own message, and the user is told.
class RedPacketSender : public MoneyPayer {
public:
    static RedPacketSender& instance();

    /// The packet as the service paid it, or none when it answered without one. A refusal is told and thrown. A store
    /// failure after the payment is only logged: the money has gone, and a second try would pay again.
    Task<std::optional<RedPacketDetail>> send(RedPacketSend send);
};

/// The stored row of a packet just paid, so that the chat shows it before the server's copy comes.
MessageEntity redPacketMessageRow(const RedPacketSend& send, const RedPacketDetail& packet, qint64 now);

} // namespace ondrel
