/*
 * Finds out whether a server can be reached, by a GET, a WebSocket handshake or a name lookup. The
 * GET runs through HttpTransfer, which brings its own limits; the other two turn Qt's callbacks
 * into a Task through a Completer that the callbacks hold by value. The first two throw when the
 * server is not reached, while the lookup answers false.
 */
#include "http_transfer.h"
#include "network.h"

#include <QElapsedTimer>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QWebSocket>

namespace ondrel::net {

using NetworkProbe::Answer;

namespace {
/// Above what the speed test fetches.
constexpr qint64 probeLimit = 4 << 20;
} // namespace

Task<Answer> probeGet(QNetworkAccessManager* client, QUrl url, std::chrono::milliseconds silenceLimit)
{
    if (!url.isValid() || url.host().isEmpty())
        throw Error("地址无效");
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // With a silence limit of 5 s the whole exchange gets 20 s, so a body that trickles in without
    // a long pause still comes to an end.
    const HttpTransfer transfer(client->get(request),
                                {.deadline = 4 * silenceLimit, .silence = silenceLimit, .maxBytes = probeLimit});
    co_await transfer.finished();
    // An error status such as 404 passes, since it too shows that the server was reached.
    if (!transfer.wasAnswered())
        throw Error(transfer.failureText());
    co_return Answer{transfer.status(), transfer.body()};
}

Task<int> probeHandshake(QWebSocket* socket, QUrl url, std::chrono::milliseconds limit)
{
    QElapsedTimer stopwatch;
    stopwatch.start();
    const Completer<> opened;
    QObject::connect(socket, &QWebSocket::connected, socket, [opened] { opened.complete(); });
    const auto refused = [opened] { opened.fail(std::make_exception_ptr(Error("连接失败"))); };
    QObject::connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), socket, refused);
    QObject::connect(socket, &QWebSocket::disconnected, socket, refused);
    socket->open(url);
    co_await withTimeout(opened.task(), networkDeadline(limit));
    // A peer that is slow to answer the close has still been reached.
    const int took = int(stopwatch.elapsed());

    // Connected before the close is asked for, so that a disconnect which follows at once is not
    // missed.
    const Completer<> closed;
    QObject::connect(socket, &QWebSocket::disconnected, socket, [closed] { closed.complete(); });
    socket->close();
    co_await succeeds(withTimeout(closed.task(), networkDeadline(limit)));
    co_return took;
}

Task<bool> resolves(QString host)
{
    const Completer<bool> found;
    QHostInfo::lookupHost(host, [found](const QHostInfo& info) { found.complete(!info.addresses().isEmpty()); });
    return found.task();
}

} // namespace ondrel::net
