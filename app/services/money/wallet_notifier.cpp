#include "services/money/wallet_notifier.h"

#include "core/common/log.h"
#include "core/common/process_wide.h"
#include "core/network/api_client.h"
#include "services/account/account_providers.h"
#include "services/dispatch/frame_dispatcher.h"

namespace ondrel {

WalletNotifier& WalletNotifier::instance()
{
    static ProcessWide<WalletNotifier> one;
    return one.get();
}

WalletNotifier::WalletNotifier()
{
    FrameDispatcher::instance().walletChanged.listen(this, [this] { fetchAccountBalance(); });
}

std::optional<double> WalletNotifier::balanceIn(const Json& data)
{
    Json candidate;
    if (data.isNumber())
        candidate = data;
    else if (data.isObject())
        candidate = data["balance"].isPresent() || !data["data"].isObject() ? data["balance"] : data["data"]["balance"];
    if (!candidate.isPresent())
        return std::nullopt;
    if (!candidate.isNumber())
        throw Error("余额不是数字: " + candidate.encode());
    return candidate.value().toDouble();
}

Task<> WalletNotifier::fetchAccountBalance()
{
    // The request runs on after a change of account, but its answer is of the account before.
    const QString account = currentUserId();
    try {
        const Json data = co_await ApiClient::instance().get("/wallet/account");
        if (account != currentUserId())
            co_return;
        if (const auto balance = balanceIn(data))
            m_state.set(m_state->copyWith(*balance));
    } catch (const std::exception& error) {
        debugLog("[WalletNotifier.fetchAccountBalance] ERROR: %1", errorText(error));
    }
}

} // namespace ondrel
