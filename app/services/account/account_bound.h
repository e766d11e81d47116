#pragma once

#include "core/common/state.h"

namespace ondrel {

/// The one signal that an account has left this window, by a sign-out or a switch. Every per-account cache and
/// selection empties itself on it.
Stream<>& accountChanged();

/// The base of a service that works for the signed-in account. When the account changes, its member coroutines are
/// cancelled where they wait and `resetForAccount` is called, so nothing of one account can land in another.
class AccountBound : public QObject {
protected:
    AccountBound();
    virtual void resetForAccount() {}
};

} // namespace ondrel
