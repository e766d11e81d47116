#include "features/mall/services/mall_purchase.h"

#include "core/common/error.h"
#include "services/account/current_user_notifier.h"
#include "shared/widgets/toast_util.h"

namespace ondrel::mallPurchase {

Task<bool> settle(Task<Json> request, Outcome outcome)
{
    Json answer;
    try {
        answer = co_await request;
    } catch (const std::exception& error) {
        // The server's words only: never the digits, nor the address that carried them.
        ToastUtil::show(outcome.failed + errorText(error));
        co_return false;
    }
    if (!outcome.emptyAnswer.isEmpty() && !answer.isPresent()) {
        ToastUtil::show(outcome.emptyAnswer);
        co_return false;
    }
    if (!outcome.done.isEmpty())
        ToastUtil::show(outcome.done);
    // Neither fails: a profile that cannot be loaded is only logged, and what was paid stays paid.
    CurrentUserNotifier& account = CurrentUserNotifier::instance();
    co_await (outcome.profile == Catch::Reload ? account.reloadProfile() : account.refreshSelfInfo());
    if (outcome.then)
        outcome.then();
    co_return true;
}

} // namespace ondrel::mallPurchase
