#pragma once

#include <QString>

namespace ondrel {

/// Whether a call or a meeting is running; then it says so in a toast.
bool refusesSecondCall();

/// The one way to start a one-to-one call as its caller. `mode` is "voice" or "video"; `peerId` is the other user.
/// Nothing starts while a call or a meeting runs.
void startPrivateCall(const QString& mode, const QString& sessionId, const QString& peerId);

} // namespace ondrel
