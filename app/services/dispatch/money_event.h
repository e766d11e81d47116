#pragma once

#include "core/database/entities.h"
#include "services/dispatch/frame.h"

namespace ondrel {

class Db;

struct MoneyOutcome {
    /// What is now done for this account; empty when nothing is.
    QString claimedPacketId;
    QString claimedTransferId;
    /// The tip or receipt, the first time it is stored.
    std::optional<MessageEntity> message;
};

/// A job of the store: puts the tip of a red packet, or the receipt of a transfer, into the chat that holds it.
MoneyOutcome applyMoneyEvent(Db& db, const Frame& frame);

} // namespace ondrel
