#pragma once

#include "core/common/json.h"
#include "core/common/task.h"
#include "core/database/entities.h"
#include "services/account/account_bound.h"

namespace ondrel {

/// Asks customer service for coins with a recharge card. The send goes on when its page has closed.
class RechargeCardSender : public AccountBound {
public:
    static RechargeCardSender& instance();

    /// Sends the card of `package` to customer service and, once the server has taken it, stores it as the user's own
    /// sent message, newest in that chat and counted as read. Gives the chat's session id; a failure throws and leaves
    /// nothing stored.
    Task<QString> sendCard(Json package);
};

/// The stored row of a card that the server has answered with `reply`, sent at `now` unless the reply names a time.
MessageEntity rechargeCardRow(const QString& ownId, const QString& content, const Json& reply, qint64 now);

} // namespace ondrel
