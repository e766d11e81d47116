#pragma once

#include "core/common/state.h"
#include "core/network/api_call.h"
#include "core/network/downloader.h"

class QNetworkAccessManager;
class QWebSocket;

namespace ondrel {

namespace NetworkProbe {
struct Answer;
}

/// One WebSocket connection. It closes the connection when it ends.
class SocketLink : public QObject {
public:
    /// The handshake has succeeded.
    Stream<> opened;
    /// The connection failed or ended; it may say so twice.
    Stream<> closed;
    /// Each message, a text one as UTF-8.
    Stream<QByteArray> received;

    virtual void open(const QUrl& address) = 0;
    virtual void send(const QString& text) = 0;
};

/// What the network module (modules/network) offers: everything that speaks through Qt Network. Start-up opens it on
/// another thread while the window is built, since the first frame needs none of it and the libraries behind it take
/// milliseconds to load.
struct NetworkEntries {
    Task<ApiReply> (*sendApiCall)(ApiCall call);
    Task<QByteArray> (*downloadBytes)(const QObject* owner, QUrl url, DownloadOptions options);
    Task<> (*downloadToFile)(const QObject* owner, QUrl url, QString filePath, DownloadOptions options);
    /// A link that refuses a message or frame longer than `maxBytes`.
    SocketLink* (*makeSocket)(QObject* parent, qint64 maxBytes);
    Task<NetworkProbe::Answer> (*probeGet)(QNetworkAccessManager* client, QUrl url, std::chrono::milliseconds silence);
    Task<int> (*probeHandshake)(QWebSocket* socket, QUrl url, std::chrono::milliseconds limit);
    /// Whether the name has an address; never throws, and may take as long as the system's resolver does.
    Task<bool> (*resolves)(QString host);
    /// Loads the TLS backend; any thread.
    void (*prepareTls)();
};

namespace NetworkModule {

/// Begins to open the module on the thread pool, and then the TLS backend, which every connection needs and which
/// takes milliseconds too. Once a run; later calls do nothing.
void load();

/// Finishes once `load` has opened the module and the TLS backend, without keeping the UI thread meanwhile: a socket
/// made before waits for the backend, and so may an exchange. Throws `ApiException` when the module is missing.
Task<> ready();

/// The module's entries, once it is open: waits for `load` if it is still at work, or opens it here if nothing has
/// asked for it. Throws `ApiException` when the module is missing.
const NetworkEntries& entries();

} // namespace NetworkModule

} // namespace ondrel
