/*
 * Wraps a QWebSocket as a SocketLink, turning its signals into the link's opened, closed and
 * received events. Text messages are published as UTF-8 bytes, so listeners handle text and binary
 * alike.
 */
#include "network.h"

#include <QSslConfiguration>
#include <QWebSocket>

namespace ondrel::net {

namespace {

class QtSocketLink : public SocketLink {
public:
    QtSocketLink(QObject* parent, qint64 maxBytes) : m_socket(QString(), QWebSocketProtocol::VersionLatest)
    {
        setParent(parent);
        m_socket.setMaxAllowedIncomingFrameSize(quint64(maxBytes));
        m_socket.setMaxAllowedIncomingMessageSize(quint64(maxBytes));
        connect(&m_socket, &QWebSocket::connected, this, [this] { opened.publish(); });
        connect(&m_socket, &QWebSocket::disconnected, this, [this] { closed.publish(); });
        // An attempt that never connected can end in an error without a disconnect, so an error
        // counts as closed too. One broken connection may therefore publish closed twice.
        connect(&m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
                [this] { closed.publish(); });
        connect(&m_socket, &QWebSocket::binaryMessageReceived, this,
                [this](const QByteArray& bytes) { received.publish(bytes); });
        connect(&m_socket, &QWebSocket::textMessageReceived, this,
                [this](const QString& text) { received.publish(text.toUtf8()); });
    }

    void open(const QUrl& address) override { m_socket.open(address); }
    void send(const QString& text) override { m_socket.sendTextMessage(text); }

private:
    QWebSocket m_socket;
};

} // namespace

SocketLink* makeSocket(QObject* parent, qint64 maxBytes)
{
    return new QtSocketLink(parent, maxBytes);
}

void prepareTls()
{
    // The result is dropped: asking for it is what makes Qt set up its TLS support.
    QSslConfiguration::defaultConfiguration();
}

} // namespace ondrel::net
