#pragma once

#include "core/common/log.h"
#include "core/common/task.h"
#include "core/database/app_database.h"
#include "core/database/entities.h"
#include "core/database/message_store.h"
#include "services/account/account_bound.h"
#include "services/account/account_providers.h"
#include "services/feedback/user_notices.h"
#include "services/money/wallet_notifier.h"

#include <functional>

namespace ondrel {

/// What both money senders do once a payment is asked for. As a member of the sender it ends with the account, so
/// nothing of one account is stored for the next.
class MoneyPayer : public AccountBound {
protected:
    struct Words {
        /// Followed by the failure's message.
        QString failed;
        QString done;
    };

    /// Awaits the service's answer; then the balance is fetched again, `rowOf` is stored for the signed-in user and
    /// `done` is told. A store failure is only logged, since the money has gone and a second try would pay again.
    template <class Detail>
    Task<std::optional<Detail>> pay(Task<std::optional<Detail>> call, Words words,
                                    std::function<MessageEntity(const QString& ownerId, const Detail&)> rowOf)
    {
        std::optional<Detail> paid;
        try {
            paid = co_await call;
        } catch (const std::exception& error) {
            userNotices().publish(words.failed + errorText(error));
            throw;
        }
        if (!paid)
            co_return std::nullopt;
        WalletNotifier::instance().fetchAccountBalance();
        if (const QString ownerId = currentUserId(); !ownerId.isEmpty()) {
            try {
                co_await db().write(store::saveMessage, rowOf(ownerId, *paid));
            } catch (const std::exception& error) {
                debugLog("[MoneyPayer] storing payment %1 failed: %2", paid->id, errorText(error));
            }
        }
        userNotices().publish(words.done);
        co_return paid;
    }
};

} // namespace ondrel
