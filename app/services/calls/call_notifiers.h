#pragma once

#include "core/common/state.h"

#include <optional>

/// The process-wide values through which the incoming-call dispatcher reaches a running call. Setting the value
/// already held tells nobody.
namespace ondrel::CallNotifiers {

/// A one-to-one session whose call was cancelled, refused, failed or hung up.
State<std::optional<QString>>& cancelledSessionNotifier();
/// A one-to-one session ("p2p_…") answered on another device of the account.
State<std::optional<QString>>& otherDeviceAcceptedNotifier();
/// Makes a ringing callee accept. Each call that sets it clears it when it ends, so it holds for that call only.
State<bool>& autoAcceptNotifier();

/// A group answered on another device: the signal's session id, then the same without "group_".
State<std::optional<QString>>& groupOtherDeviceAcceptedNotifier();
State<bool>& groupAutoAcceptNotifier();

} // namespace ondrel::CallNotifiers
