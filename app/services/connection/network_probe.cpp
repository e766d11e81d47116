#include "services/connection/network_probe.h"

#include "core/network/network_module.h"

// Whole, so that the tasks are bound to the client and the socket that they are given.
#include <QNetworkAccessManager>
#include <QWebSocket>

namespace ondrel::NetworkProbe {

Task<Answer> get(QNetworkAccessManager* client, QUrl url, std::chrono::milliseconds silenceLimit)
{
    co_await NetworkModule::ready();
    co_return co_await NetworkModule::entries().probeGet(client, std::move(url), silenceLimit);
}

Task<int> handshake(QWebSocket* socket, QUrl url, std::chrono::milliseconds limit)
{
    co_await NetworkModule::ready();
    co_return co_await NetworkModule::entries().probeHandshake(socket, std::move(url), limit);
}

} // namespace ondrel::NetworkProbe
