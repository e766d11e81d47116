/*
 * Fetches the user's balance from the server into one shared state, and sets that state back on
 * reset. The state changes only if balanceIn finds a number; what it throws is logged like a
 * failed request.
 */
#include "services/money/wallet_notifier.h"

#include "core/common/log.h"
#include "core/common/process_wide.h"
#include "core/network/api_client.h"

namespace ondrel {

WalletNotifier& WalletNotifier::instance()
{
    static ProcessWide<WalletNotifier> one;
    return one.get();
}

void WalletNotifier::reset()
{
    cancelTasks(this);
    m_state.set({});
}

std::optional<double> WalletNotifier::balanceIn(const Json& data)
{
    Json candidate;
    // {"balance": 5, "data": {"balance": 7}} gives 5; without the outer balance it gives 7. An
    // object with neither gives none.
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
    co_await m_fetch.restart();
    try {
        const Json data = co_await ApiClient::instance().get("/wallet/account");
        if (const auto balance = balanceIn(data))
            m_state.set(m_state->copyWith(*balance));
    } catch (const std::exception& error) {
        debugLog("[WalletNotifier.fetchAccountBalance] ERROR: %1", errorText(error));
    }
}

} // namespace ondrel
