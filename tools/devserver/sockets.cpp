#include "devserver/sockets.h"

#include "core/network/endpoint_rules.h"

#include <QWebSocket>
#include <QWebSocketCorsAuthenticator>
#include <QWebSocketServer>

namespace ondrel::devserver {

Sockets::Sockets(const Accounts& accounts, quint16 port)
    : m_accounts(accounts), m_server(new QWebSocketServer("devserver", QWebSocketServer::NonSecureMode, this))
{
    if (!m_server->listen(QHostAddress::LocalHost, port))
        throw Error(QString("cannot listen on port %1").arg(port));
    connect(m_server, &QWebSocketServer::newConnection, this, &Sockets::accept);
    connect(m_server, &QWebSocketServer::originAuthenticationRequired, this,
            [this](QWebSocketCorsAuthenticator* authenticator) { authenticator->setAllowed(!m_refusing); });
}

Sockets::~Sockets()
{
    dropAll();
}

QString Sockets::url() const
{
    return QString("ws://127.0.0.1:%1/im").arg(m_server->serverPort());
}

void Sockets::push(UserId user, SocketCommand command, const QJsonValue& data)
{
    pushFrame(user, socketFrame(command, data));
}

void Sockets::pushRaw(UserId user, const QString& text)
{
    for (QWebSocket* socket : m_connections.keys(user))
        send(socket, text);
}

void Sockets::pushToOtherDevices(UserId user, const QString& token, SocketCommand command, const QJsonValue& data)
{
    const QList<QWebSocket*> devices = m_connections.keys(user);
    if (std::ranges::none_of(devices, [&](QWebSocket* socket) { return m_tokens.value(socket) == token; }))
        return;
    const QString text = Json(socketFrame(command, data)).encode();
    for (QWebSocket* socket : devices)
        if (m_tokens.value(socket) != token)
            send(socket, text);
}

int Sockets::connectionCount(UserId user) const
{
    return int(std::ranges::count(m_connections, user));
}

void Sockets::dropAll()
{
    m_tokens.clear();
    for (QWebSocket* socket : std::exchange(m_connections, {}).keys()) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

QList<Json> Sockets::received(SocketCommand command) const
{
    QList<Json> frames = m_received;
    frames.removeIf([command](const Json& frame) { return commandOf(frame) != command; });
    return frames;
}

void Sockets::accept()
{
    while (QWebSocket* socket = m_server->nextPendingConnection()) {
        ++m_accepted;
        socket->setParent(this);
        m_connections.insert(socket, 0);
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, socket](const QString& text) { handle(socket, Json::parse(text)); });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] {
            m_connections.remove(socket);
            m_tokens.remove(socket);
            socket->disconnect(this);
            socket->deleteLater();
        });
    }
}

void Sockets::handle(QWebSocket* socket, const Json& frame)
{
    m_received.append(frame);
    const SocketCommand command = commandOf(frame);
    QJsonObject answer = socketFrame(command, QJsonObject());
    if (command == SocketCommand::Login) {
        const QString token = frame["data"]["accessToken"].text();
        const UserId user = m_accounts.holderOf(token);
        m_connections[socket] = user;
        m_tokens[socket] = token;
        answer["code"] = user ? EnvelopeCode::success : EnvelopeCode::tokenExpired;
    } else if (command != SocketCommand::Heartbeat) {
        return;
    }
    send(socket, Json(answer).encode());
}

void Sockets::send(QWebSocket* socket, const QString& text) const
{
    if (!m_silent)
        socket->sendTextMessage(text);
}

} // namespace ondrel::devserver
