#pragma once

#include "core/common/json.h"
#include "core/common/state.h"
#include "core/common/task.h"

namespace ondrel {

/// The signed-in user's coin balance, as the server last told it.
struct WalletState {
    /// In coins; shown with two decimals.
    double balance = 0;

    WalletState copyWith(double newBalance) const { return {newBalance}; }
};

/// The one holder of the balance. Whoever knows that it may have moved asks it to fetch it again; watchers of
/// `walletProvider` redraw on every answer, also one that repeats the balance. The shell resets it for each account
/// and has it fetch on each new fund event.
class WalletNotifier : public QObject {
public:
    static WalletNotifier& instance();

    const State<WalletState>& state() const { return m_state; }

    /// Never fails: a failed request or an unusable answer leaves the balance as it was. A new fetch ends the one
    /// before, so that a burst of fund events leaves one request, whose answer is the newest.
    Task<> fetchAccountBalance();

    /// The balance in an answer of "/wallet/account": its "balance", else that of its "data" object, or a bare
    /// number. None when the answer has no balance; throws when the balance is of another kind than a number.
    static std::optional<double> balanceIn(const Json& data);

    /// Back to 0, and the requests under way end unanswered: what they bring is the account's before.
    void reset();

private:
    State<WalletState> m_state;
    TaskScope m_fetch;
};

/// The balance to watch.
inline const State<WalletState>& walletProvider()
{
    return WalletNotifier::instance().state();
}

} // namespace ondrel
