#pragma once

#include <QObject>

namespace ondrel {

struct Frame;

/// What the application does with a call signal besides the running call view's own reading of it: an invitation
/// starts the callee's call or opens the group call when no call runs, and an end or an answer elsewhere tells the
/// calls and closes the one-to-one call that it concerns.
namespace IncomingCalls {

/// Reacts to `FrameDispatcher::callSignals` for as long as `owner` lives.
void listen(const QObject* owner);

/// One signal, as the dispatcher publishes it: own and stale ones are already gone. Only while there is a window.
void react(qint64 type, const Frame& frame);

/// "p2p_" and the two users, the smaller first; empty unless both are positive numbers.
QString p2pSessionOf(const QString& userId, const QString& peerId);

} // namespace IncomingCalls

} // namespace ondrel
