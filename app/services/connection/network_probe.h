#pragma once

#include "core/common/task.h"

#include <QUrl>

class QNetworkAccessManager;
class QWebSocket;

/// Single measurements over connections of their own, so that they see the raw network and leave the session's HTTP
/// client and socket alone. Each ends with the client or socket that it is given.
namespace ondrel::NetworkProbe {

struct Answer {
    int status = 0;
    QByteArray body;
};

/// One GET; any whole answer counts, whatever its status. Throws `Error` when the connection fails, breaks off, stays
/// silent for `silenceLimit`, takes four times that in all or brings more than a few MiB.
Task<Answer> get(QNetworkAccessManager* client, QUrl url, std::chrono::milliseconds silenceLimit);

/// Opens `socket` and closes it again without sending a frame; gives the milliseconds until it was open. Throws `Error`
/// when the handshake fails or takes longer than `limit`.
Task<int> handshake(QWebSocket* socket, QUrl url, std::chrono::milliseconds limit);

} // namespace ondrel::NetworkProbe
