/*
 * Passes each incoming request to a callback, together with a function that writes the answer to
 * the socket when it is called. `write` composes the HTTP answer by hand, then sends the body at
 * once, trickles it byte by byte, follows it with generated filling, or breaks off. Trickling and
 * filling carry on from Qt's events after `write` has returned and end with the socket.
 */
#include "devserver/http_listener.h"

#include "core/common/path.h"

#include <QHttpServerRequest>
#include <QMetaEnum>
#include <QTcpSocket>
#include <QTimer>

namespace ondrel::devserver {

namespace {

// Copies what is needed, since the answer may come after the incoming request is gone. The route's
// arguments, the parsed body and the user keep their defaults here.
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

// A chunk is added only while fewer than these 262144 bytes wait, so less than twice that is
// queued, apart from the tail.
constexpr qint64 pourChunk = 256 << 10;

void trickle(QTcpSocket& socket, const QByteArray& bytes, std::chrono::milliseconds pause)
{
    // As the socket's child, the timer dies with the connection. An empty body ends it on the
    // first tick.
    auto* timer = new QTimer(&socket);
    QObject::connect(timer, &QTimer::timeout, &socket, [&socket, timer, bytes, sent = qsizetype(0)]() mutable {
        socket.write(bytes.mid(sent++, 1));
        if (sent >= bytes.size())
            timer->deleteLater();
    });
    timer->start(pause);
}

/// Writes the filling only as fast as the connection takes it.
void pour(QTcpSocket& socket, qint64 filling, const QByteArray& tail)
{
    // Shared, because the connection below stores its own copy of `more`, and both must count down
    // together.
    const auto left = std::make_shared<qint64>(filling);
    const auto more = [&socket, left, tail] {
        while (*left > 0 && socket.bytesToWrite() < pourChunk) {
            const qint64 size = std::min(*left, pourChunk);
            socket.write(QByteArray(size, 'x'));
            // The pass that reaches zero sends the tail, once. The disconnect still lets queued
            // bytes out before it closes.
            if ((*left -= size) == 0) {
                socket.write(tail);
                socket.disconnectFromHost();
            }
        }
    };
    QObject::connect(&socket, &QTcpSocket::bytesWritten, &socket, more);
    more();
}

// Qt's responder can neither outlive its request nor break off, so the answer is written here.
void write(QTcpSocket& socket, const Response& response, bool withBody)
{
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(response.status) + " -\r\nContent-Type: " + response.contentType + "\r\n";
    // An answer that breaks off announces one byte too many: a body of 10 bytes is announced as
    // 11, so the client notices the early close.
    if (response.filling > 0)
        head += "Connection: close\r\n";
    else
        head += "Content-Length: " + QByteArray::number(response.body.size() + (response.breaksOff ? 1 : 0)) + "\r\n";
    for (auto header = response.headers.begin(); header != response.headers.end(); ++header)
        head += header.key() + ": " + header.value() + "\r\n";
    head += "\r\n";
    if (withBody && response.trickle > std::chrono::milliseconds(0)) {
        socket.write(head);
        return trickle(socket, response.body, response.trickle);
    }
    // In one piece: a body written after its head would wait for the client's acknowledgement.
    socket.write(withBody ? head + response.body : head);
    if (!withBody)
        return;
    if (response.filling > 0)
        return pour(socket, response.filling, response.tail);
    if (response.breaksOff)
        socket.disconnectFromHost();
}

} // namespace

bool HttpListener::handleRequest(const QHttpServerRequest& incoming, QTcpSocket* socket)
{
    const bool withBody = incoming.method() != QHttpServerRequest::Method::Head;
    // The pointer turns null when the socket is deleted, so a late answer is dropped.
    m_onRequest(convert(incoming), [socket = QPointer(socket), withBody](const Response& response) {
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            write(*socket, response, withBody);
    });
    return true;
}

} // namespace ondrel::devserver
