#pragma once

#include "devserver/http.h"

#include <QAbstractHttpServer>

#include <functional>

namespace ondrel::devserver {

/// Turns connections into requests whose answer may be given at any later time, or never.
class HttpListener : public QAbstractHttpServer {
public:
    using Respond = std::function<void(const Response&)>;

    explicit HttpListener(std::function<void(Request, Respond)> onRequest) : m_onRequest(std::move(onRequest)) {}

private:
    bool handleRequest(const QHttpServerRequest& incoming, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest&, QTcpSocket*) override {}

    std::function<void(Request, Respond)> m_onRequest;
};

} // namespace ondrel::devserver
