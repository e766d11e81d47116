#pragma once

#include "core/database/entities.h"

namespace ondrel {

/// Who was paid what, for the receipt of a transfer.
struct TransferReceipt {
    /// The account whose store keeps it.
    QString owner;
    /// The chat that holds the transfer.
    QString sessionId;
    QString transferId;
    QString payerId;
    QString payeeId;
    QString amount;
    qint64 time = 0;
};

/// The receipt's message, "receipt_" and the transfer id, sent by the payee to the payer. Whoever stores it later, the
/// confirming page or the money event, writes the same row, so the chat keeps one.
MessageEntity receiptMessage(const TransferReceipt& receipt);

} // namespace ondrel
