#pragma once

#include <QString>

namespace ondrel {

/// Whether a call or a meeting is running; then it says so in a toast.
bool refusesSecondCall();

/// The one way to start a one-to-one call as its caller. `mode` is "voice" or "video"; `peerId` is the other user.
/// Nothing starts while a call or a meeting runs.
void startPrivateCall(const QString& mode, const QString& sessionId, const QString& peerId);

/// Starts a one-to-one call as its caller (`isHost`) or as the callee of an invitation. In the desktop layout the call
/// view is made at once and shown in the call overlay, unless a call runs; in a narrower window the call's route is
/// pushed, and its page brings the call into the overlay.
void startCall(bool isHost, const QString& mode, const QString& sessionId, const QString& targetId);

} // namespace ondrel
