/*
 * Declares what the module offers as free functions: HTTP calls and downloads, the probes, a
 * socket factory and the readying of TLS. What waits for the network comes back as a Task, while
 * makeSocket gives a plain pointer.
 */
#pragma once

// The module's parts, which entries.cpp hands to the library through `NetworkEntries`.

#include "core/network/network_module.h"
#include "services/connection/network_probe.h"

namespace ondrel::net {

Task<ApiReply> sendApiCall(ApiCall call);
Task<QByteArray> downloadBytes(const QObject* owner, QUrl url, DownloadOptions options);
Task<> downloadToFile(const QObject* owner, QUrl url, QString filePath, DownloadOptions options);
SocketLink* makeSocket(QObject* parent, qint64 maxBytes);
Task<NetworkProbe::Answer> probeGet(QNetworkAccessManager* client, QUrl url, std::chrono::milliseconds silence);
Task<int> probeHandshake(QWebSocket* socket, QUrl url, std::chrono::milliseconds limit);
Task<bool> resolves(QString host);
void prepareTls();

} // namespace ondrel::net
