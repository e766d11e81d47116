/*
 * Answers two connectivity probes without a login: a text description of the connection and a body
 * of zero bytes whose length the caller picks.
 */
#include "devserver/server.h"

#include <QDateTime>

namespace ondrel::devserver {

namespace {

constexpr qint64 largestDownload = 20'000'000;

/// Lines of "key=value", as public trace endpoints answer.
Response trace(const Request& request)
{
    const QString host = QString::fromUtf8(request.headers.value("host"));
    const QString lines = "fl=devserver\nh=" + host +
                          "\nip=127.0.0.1\nts=" + QString::number(QDateTime::currentSecsSinceEpoch()) +
                          "\nhttp=http/1.1\nloc=CN\n";
    return {.body = lines.toUtf8(), .contentType = "text/plain"};
}

Response download(const Request& request)
{
    // A request without "bytes" gets an empty body. The clamp keeps a negative size from reaching
    // QByteArray, and bytes=50000000 yields 20000000.
    const qint64 size = std::clamp(request.query["bytes"].integer(0), qint64(0), largestDownload);
    return {.body = QByteArray(size, '\0'), .contentType = "application/octet-stream"};
}

} // namespace

void addNetworkRoutes(Server& server)
{
    server.get("/cdn-cgi/trace", trace, Access::Anyone);
    server.get("/__down", download, Access::Anyone);
}

} // namespace ondrel::devserver
