#include "devserver/http_listener.h"

#include "core/common/path.h"

#include <QHttpServerRequest>
#include <QMetaEnum>
#include <QTcpSocket>

namespace ondrel::devserver {

namespace {

Request convert(const QHttpServerRequest& incoming)
{
    const QUrl url = incoming.url();
    Request request;
    request.method =
        QByteArray(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(incoming.method()))).toUpper();
    request.path = url.path(QUrl::FullyEncoded);
    request.query = Path::parse('?' + url.query(QUrl::FullyEncoded)).query();
    request.rawBody = incoming.body();
    for (const auto& [name, value] : incoming.headers())
        request.headers.insert(name.toLower(), value);
    return request;
}

// Qt's responder can neither outlive its request nor break off, so the answer is written here.
void write(QTcpSocket& socket, const Response& response, bool withBody)
{
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(response.status) + " -\r\nContent-Type: " + response.contentType +
        "\r\nContent-Length: " + QByteArray::number(response.body.size() + (response.breaksOff ? 1 : 0)) + "\r\n";
    for (auto header = response.headers.begin(); header != response.headers.end(); ++header)
        head += header.key() + ": " + header.value() + "\r\n";
    socket.write(head + "\r\n" + (withBody ? response.body : QByteArray()));
    if (response.breaksOff)
        socket.disconnectFromHost();
}

} // namespace

bool HttpListener::handleRequest(const QHttpServerRequest& incoming, QTcpSocket* socket)
{
    const bool withBody = incoming.method() != QHttpServerRequest::Method::Head;
    m_onRequest(convert(incoming), [socket = QPointer(socket), withBody](const Response& response) {
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            write(*socket, response, withBody);
    });
    return true;
}

} // namespace ondrel::devserver
