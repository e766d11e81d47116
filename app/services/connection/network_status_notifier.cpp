/*
 * Follows the socket's state but delays bad news. A connection shows at once and stops the grace
 * timer; a loss only starts the timer, and its callback is where this class sets Disconnected. A
 * sign-in, an account reset or a return to the app shows Connected and lengthens the next grace
 * period.
 */
#include "services/connection/network_status_notifier.h"

#include "core/common/process_wide.h"
#include "services/account/current_user_notifier.h"
#include "services/app_lifecycle.h"

namespace ondrel {

using enum SocketConnectionState;

// The callback looks at the socket afresh when the time is up. A socket still connecting by then
// counts as Disconnected, while a disposed one counts as Connected.
NetworkStatusNotifier::NetworkStatusNotifier()
    : State(Connected), m_graceTimer([this] {
          const WebSocketManager& socket = WebSocketManager::instance();
          set(socket.isConnected() || socket.isDisposed() ? Connected : Disconnected);
      })
{
    WebSocketManager::instance().connectionState().listen(this, [this] { followSocket(); });
    CurrentUserNotifier::instance().sessionStarted.listen(this, [this] { resetOnLogin(); });
    appLifecycleProvider().listen(this, [this](AppLifecycle lifecycle) {
        if (lifecycle == AppLifecycle::Resumed)
            resetOnLogin();
        else
            m_graceTimer.stop();
    });
}

void NetworkStatusNotifier::resetOnLogin()
{
    m_quietPeriod.setRemainingTime(scaled(7s));
    showConnected();
}

Task<> NetworkStatusNotifier::retryConnect()
{
    showConnected();
    return WebSocketManager::instance().connect(true);
}

// The wait is the longer of 5 s and what is left of the quiet period: a loss 1 s after a reset
// waits 6 s, one 4 s after it waits 5 s (before scaling). A timer already running is left alone,
// so repeated failed attempts cannot keep putting off the banner.
void NetworkStatusNotifier::followSocket()
{
    const WebSocketManager& socket = WebSocketManager::instance();
    if (socket.isConnected() || socket.isDisposed())
        showConnected();
    else if (!socket.isConnecting() && !m_graceTimer.isActive())
        m_graceTimer.once(std::max(scaled(5s), std::chrono::milliseconds(m_quietPeriod.remainingTime())));
}

// The timer is stopped first, so that an earlier loss cannot replace this state later.
void NetworkStatusNotifier::showConnected()
{
    m_graceTimer.stop();
    set(Connected);
}

NetworkStatusNotifier& networkStatusProvider()
{
    static ProcessWide<NetworkStatusNotifier> provider;
    return provider.get();
}

} // namespace ondrel
