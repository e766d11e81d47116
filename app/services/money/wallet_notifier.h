#pragma once

#include "core/common/json.h"
#include "core/common/task.h"
#include "services/account/account_bound.h"

namespace ondrel {

/// The signed-in user's coin balance, as the server last told it.
struct WalletState {
    /// In coins; shown with two decimals.
    double balance = 0;

    WalletState copyWith(double newBalance) const { return {newBalance}; }
};

/// The one holder of the balance. Whoever knows that it may have moved asks it to fetch it again; watchers of
/// `walletProvider` redraw on every answer, also one that repeats the balance. It starts at 0 for each account, and
/// an answer to a request made for the account before is dropped.
class WalletNotifier : public AccountBound {
public:
    static WalletNotifier& instance();
    WalletNotifier();

    const State<WalletState>& state() const { return m_state; }

    /// Never fails: a failed request or an unusable answer leaves the balance as it was.
    Task<> fetchAccountBalance();

    /// The balance in an answer of "/wallet/account": its "balance", else that of its "data" object, or a bare
    /// number. None when the answer has no balance; throws when the balance is of another kind than a number.
    static std::optional<double> balanceIn(const Json& data);

private:
    void resetForAccount() override { m_state.set({}); }

    State<WalletState> m_state;
};

/// The balance to watch.
inline const State<WalletState>& walletProvider()
{
    return WalletNotifier::instance().state();
}

} // namespace ondrel
