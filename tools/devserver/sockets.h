#pragma once

#include "core/network/socket_command.h"
#include "devserver/accounts.h"

#include <QObject>

class QWebSocket;
class QWebSocketServer;

namespace ondrel::devserver {

/// The WebSocket side: login, heartbeat and pushes.
class Sockets : public QObject {
public:
    /// Throws `Error` when the port is taken.
    Sockets(const Accounts& accounts, quint16 port);
    ~Sockets() override;

    QString url() const;

    /// To every connection on which the user has logged in. Nothing is kept for a user who is offline.
    void push(UserId user, SocketCommand command, const QJsonValue& data);
    void pushFrame(UserId user, const Json& frame) { pushRaw(user, frame.encode()); }
    void pushRaw(UserId user, const QString& text);
    /// To the user's connections that logged in with a token other than `token`: his other devices. When none logged
    /// in with `token` (it was refreshed since), they cannot be told apart, and nobody is told.
    void pushToOtherDevices(UserId user, const QString& token, SocketCommand command, const QJsonValue& data);
    bool isOnline(UserId user) const { return connectionCount(user) > 0; }
    int connectionCount(UserId user) const;

    /// Cuts every connection; new ones are still accepted.
    void dropAll();
    /// While silent, connections stay open and are accepted, but nothing is answered or pushed.
    void setSilent(bool silent) { m_silent = silent; }
    /// While refusing, every handshake is turned down.
    void setRefusing(bool refusing) { m_refusing = refusing; }

    /// Since the start.
    int acceptedCount() const { return m_accepted; }
    QList<Json> received(SocketCommand command) const;

private:
    void accept();
    void handle(QWebSocket* socket, const Json& frame);
    void send(QWebSocket* socket, const QString& text) const;

    const Accounts& m_accounts;
    QWebSocketServer* m_server;
    /// With the user who has logged in, or 0.
    QHash<QWebSocket*, UserId> m_connections;
    /// The token each connection logged in with.
    QHash<QWebSocket*, QString> m_tokens;
    QList<Json> m_received;
    int m_accepted = 0;
    bool m_silent = false;
    bool m_refusing = false;
};

} // namespace ondrel::devserver
