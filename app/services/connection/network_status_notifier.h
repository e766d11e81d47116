#pragma once

#include "core/network/web_socket_manager.h"
#include "services/account/account_bound.h"

#include <QDeadlineTimer>

namespace ondrel {

/// What the connection banner shows: `Disconnected` only after a grace period without a connection, else `Connected`.
class NetworkStatusNotifier : public AccountBound, public State<SocketConnectionState> {
public:
    NetworkStatusNotifier();

    /// Starts a quiet period, as after a sign-in, a sign-out or a return to the window.
    void resetOnLogin();
    Task<> retryConnect();

private:
    void resetForAccount() override { resetOnLogin(); }
    void followSocket();
    void showConnected();

    QDeadlineTimer m_quietPeriod;
    Timer m_graceTimer;
};

NetworkStatusNotifier& networkStatusProvider();

} // namespace ondrel
