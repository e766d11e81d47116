#pragma once

#include "core/common/log.h"
#include "core/common/task.h"
#include "core/database/app_database.h"
#include "core/database/entities.h"
#include "core/database/message_store.h"
#include "services/feedback/user_notices.h"
#include "services/money/wallet_notifier.h"

#include <functional>

namespace ondrel {

/// What both money senders do once a payment is asked for. Every payer is listed from its making, so that none is left
/// out when the account changes.
class MoneyPayer : public QObject {
public:
    /// Ends the payments under way of every payer without a word, as when their account has gone; the server's copy
    /// of a payment that it took reaches the chat all the same.
    static void resetAll();

protected:
    MoneyPayer();
    ~MoneyPayer() override;

    struct Words {
        /// Followed by the failure's message.
        QString failed;
        QString done;
    };

    /// Awaits the service's answer; then the balance is fetched again, `rowOf` is stored for `ownerId` (nothing without
    /// one) and `done` is told. A store failure is only logged, since the money has gone and a second try would pay
    /// again.
    template <class Detail>
    Task<std::optional<Detail>> pay(Task<std::optional<Detail>> call, Words words, QString ownerId,
                                    std::function<MessageEntity(const Detail&)> rowOf)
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
        if (!ownerId.isEmpty()) {
            try {
                co_await db().write(store::saveMessage, rowOf(*paid));
            } catch (const std::exception& error) {
                debugLog("[MoneyPayer] storing payment %1 failed: %2", paid->id, errorText(error));
            }
        }
        userNotices().publish(words.done);
        co_return paid;
    }
};

} // namespace ondrel
