#pragma once

#include "core/common/task.h"
#include "core/database/entities.h"
#include "services/money/money_payer.h"
#include "services/money/money_records.h"

namespace ondrel {

/// A transfer on its way: what is paid, and the chat it goes to.
struct TransferSend {
    TransferSendParam param;
    /// Whose store the paid message goes to: the signed-in user when the payment began.
    QString ownerId;
    /// The chat's session id; empty when the opener did not know it.
    QString sessionId;
    /// The payee's name as the page showed it; none while it was unknown.
    std::optional<QString> receiverName;
};

/// Pays transfers. A payment that the service has taken is finished when its page has closed: the balance is fetched
/// again, the transfer is stored as the user's own message, and the user is told.
class TransferSender : public MoneyPayer {
public:
    static TransferSender& instance();

    /// The transfer as the service paid it, or none when it answered without one. A refusal is told and thrown. A store
    /// failure after the payment is only logged.
    Task<std::optional<TransferDetail>> send(TransferSend send);
};

/// The stored row of a transfer just paid, so that the chat shows it before the server's copy comes.
MessageEntity transferMessageRow(const TransferSend& send, const TransferDetail& transfer, qint64 now);

} // namespace ondrel
