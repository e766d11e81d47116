#pragma once

#include "core/common/clock.h"
#include "core/common/json.h"
#include "core/common/state.h"
#include "core/common/task.h"
#include "core/network/socket_command.h"

namespace ondrel {

class SocketLink;

enum class SocketConnectionState { Connected, Connecting, Disconnected };

/// The one connection over which the server pushes. Between `connect` and `close` it keeps itself alive.
class WebSocketManager : public QObject {
public:
    static WebSocketManager& instance();
    /// Opens the network module and the TLS backend on the thread pool: every socket needs the backend, even for a
    /// ws:// address, and both take milliseconds that the first frame need not wait for.
    static void prepare();
    ~WebSocketManager() override;

    /// Does nothing without a stored token, nor, unless forced, while a connection is up or being opened.
    /// Finishes once the attempt has started.
    Task<> connect(bool force = false);
    void close();
    /// For when the user comes back to the window: replaces a connection that is down or stale without further waiting.
    void checkAndReconnectOnResumed();

    /// The login has been acknowledged.
    bool isConnected() const { return m_state.get() == SocketConnectionState::Connected; }
    bool isConnecting() const { return m_state.get() == SocketConnectionState::Connecting; }
    /// From the loss of a connection, or a failed attempt, until the next acknowledgement.
    bool isReconnecting() const { return m_failures > 0; }
    /// Closed on purpose.
    bool isDisposed() const { return m_disposed; }

    const State<SocketConnectionState>& connectionState() const { return m_state; }
    /// Each acknowledgement of the login frame.
    const Stream<>& loginAcknowledged() const { return m_loginAcknowledged; }
    /// Every frame but the answers to login and heartbeat, in order: objects with "cmd" and usually "data".
    const Stream<Json>& messageStream() const { return m_messages; }

private:
    void open();
    void sendLogin();
    void send(SocketCommand command, const QJsonObject& data = {});
    void receive(const QByteArray& text);
    void handleLoginResult(const Json& frame);
    void checkForSleep();
    void scheduleReconnect();
    void dropSocket();
    void stop();

    SocketLink* m_socket = nullptr;
    QString m_loginToken;
    quint64 m_loginSession = 0;
    int m_domain = 0;
    int m_failures = 0;
    bool m_disposed = false;
    qint64 m_lastFrameAt = 0;
    qint64 m_lastTickAt = 0;

    /// Ends whichever phase is running: opening, login, or silence on a live connection.
    Timer m_deadline{[this] { scheduleReconnect(); }};
    Timer m_heartbeat{[this] { send(SocketCommand::Heartbeat); }};
    Timer m_reconnect{[this] { open(); }};
    Timer m_sleepDetector{[this] { checkForSleep(); }};

    State<SocketConnectionState> m_state{SocketConnectionState::Disconnected};
    Stream<> m_loginAcknowledged;
    Stream<Json> m_messages;
};

} // namespace ondrel
