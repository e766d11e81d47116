#include "support/call_party.h"

#include "core/network/http_transfer.h"
#include "core/network/socket_command.h"
#include "support/test.h"

#include <QNetworkAccessManager>
#include <QWebSocket>

namespace ondrel::test {

namespace {
constexpr auto heartbeatInterval = 15s;
} // namespace

CallParty::CallParty(devserver::Server& server, UserId user)
    : m_server(server),
      m_user(user),
      m_token(server.accounts().issueTokens(user).accessToken),
      m_network(std::make_unique<QNetworkAccessManager>()),
      m_socket(std::make_unique<QWebSocket>())
{
    QObject::connect(m_socket.get(), &QWebSocket::textMessageReceived, this, &CallParty::receive);
    QObject::connect(m_socket.get(), &QWebSocket::connected, this, [this] {
        m_socket->sendTextMessage(Json(socketFrame(SocketCommand::Login, QJsonObject{{"accessToken", m_token}})).encode());
    });
    m_socket->open(QUrl(server.sockets().url()));
    if (!eventually([this] { return m_loggedIn; }))
        ADD_FAILURE() << "the socket of party " << user << " did not log in";
}

CallParty::~CallParty()
{
    m_socket->disconnect(this);
    m_socket->abort();
}

QList<CallSignal> CallParty::signalsOf(qint64 type) const
{
    QList<CallSignal> found;
    for (const Json& frame : m_frames) {
        const auto signal = CallSignal::privateOf(frame) ? CallSignal::privateOf(frame) : CallSignal::groupOf(frame);
        if (signal && signal->type == type)
            found.append(*signal);
    }
    return found;
}

Task<Json> CallParty::send(QByteArray method, Path path, Json body)
{
    QNetworkRequest request(QUrl(m_server.apiUrl() + path.toString()));
    request.setRawHeader("accesstoken", m_token.toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    const HttpTransfer transfer(
        m_network->sendCustomRequest(request, method, body.isPresent() ? body.toUtf8() : QByteArray()), 20s);
    co_await transfer.finished();
    const Json envelope = Json::parse(transfer.reply()->readAll());
    if (envelope["code"].integer() != 200)
        m_refusals.append(envelope.isPresent() ? envelope : Json(QJsonObject{{"path", path.path()}}));
    co_return envelope;
}

Json CallParty::request(const QByteArray& method, const Path& path, const Json& body)
{
    return await(send(method, path, body));
}

void CallParty::beat(const Path& path)
{
    m_heartbeat = path;
    m_beatTimer.every(scaled(heartbeatInterval));
}

void CallParty::stopHeartbeats()
{
    m_beatTimer.stop();
}

void CallParty::receive(const QString& text)
{
    const Json frame = Json::parse(text);
    if (commandOf(frame) == SocketCommand::Login)
        m_loggedIn = frame["code"].integer() == 200;
    else if (commandOf(frame) != SocketCommand::Heartbeat)
        m_frames.append(frame);
}

void CallParty::sendHeartbeat()
{
    ++m_beats;
    send("POST", *m_heartbeat);
}

} // namespace ondrel::test
