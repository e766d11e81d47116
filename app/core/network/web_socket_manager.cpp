#include "core/network/web_socket_manager.h"

#include "core/common/log.h"
#include "core/common/process_wide.h"
#include "core/network/api_call.h"
#include "core/network/app_env.h"
#include "core/network/body_cipher.h"
#include "core/network/domain_manager.h"
#include "core/network/endpoint_rules.h"
#include "core/network/network_module.h"
#include "core/network/secure_storage_helper.h"
#include "core/network/token_refresh_manager.h"

#include <array>

namespace ondrel {

namespace {

constexpr auto openLimit = 6s;
constexpr auto loginLimit = 10s;
constexpr auto heartbeatInterval = 20s;
constexpr auto staleAfter = 61s;
constexpr auto sleepTick = 2s;
constexpr auto sleepGap = 15s;
constexpr std::array reconnectDelays{1s, 2s, 3s, 5s, 8s};
constexpr int firstAttemptOnAnotherDomain = 3;

/// A longer frame is dropped.
constexpr qsizetype maxFrameSize = 4 << 20;
/// A longer one is not even received: it ends the connection.
constexpr qint64 maxBufferedSize = 64 << 20;

std::optional<Json> decodeFrame(const QByteArray& text)
{
    if (text.size() > maxFrameSize)
        return std::nullopt;
    const auto frame = BodyCipher::unsealMessage(Json::parse(text), AppEnv::bodyKey());
    return frame && frame->isObject() ? frame : std::nullopt;
}

bool hasPassed(std::chrono::milliseconds limit, qint64 since)
{
    return nowMs() - since > networkDeadline(limit).count();
}

} // namespace

WebSocketManager& WebSocketManager::instance()
{
    static ProcessWide<WebSocketManager> one;
    return one.get();
}

void WebSocketManager::prepare()
{
    NetworkModule::load();
}

WebSocketManager::~WebSocketManager()
{
    dropSocket();
}

Task<> WebSocketManager::connect(bool force)
{
    if (!co_await SecureStorageHelper::getToken())
        co_return;
    // Start-up may still be loading what every socket needs; the window goes on meanwhile.
    co_await NetworkModule::ready();
    m_disposed = false;
    if (force || !m_socket)
        open();
}

void WebSocketManager::close()
{
    m_disposed = true;
    stop();
}

void WebSocketManager::checkAndReconnectOnResumed()
{
    if (m_disposed || isConnecting())
        return;
    if (isConnected() && !hasPassed(staleAfter, m_lastFrameAt))
        send(SocketCommand::Heartbeat);
    else
        connect(true);
}

void WebSocketManager::open()
{
    const QString address = AppEnv::wsUrl();
    if (address.isEmpty() || !SecureStorageHelper::tokenNow())
        return stop();

    dropSocket();
    m_domain = DomainManager::instance().current();
    try {
        m_socket = NetworkModule::entries().makeSocket(this, maxBufferedSize);
    } catch (const std::exception& error) {
        debugLog("[WebSocketManager.open] %1", errorText(error));
        return stop();
    }
    m_socket->opened.listen(this, [this] { sendLogin(); });
    m_socket->closed.listen(this, [this] { scheduleReconnect(); });
    m_socket->received.listen(this, [this](const QByteArray& text) { receive(text); });

    m_deadline.once(networkDeadline(openLimit));
    m_lastTickAt = nowMs();
    m_sleepDetector.every(scaled(sleepTick));
    m_socket->open(QUrl(address));
    // Opening can fail at once.
    if (m_socket)
        m_state.set(SocketConnectionState::Connecting);
}

void WebSocketManager::sendLogin()
{
    m_loginToken = SecureStorageHelper::tokenNow().value_or(QString());
    m_loginSession = SecureStorageHelper::sessionSerial();
    m_deadline.once(networkDeadline(loginLimit));
    send(SocketCommand::Login, {{"accessToken", m_loginToken}});
}

void WebSocketManager::send(SocketCommand command, const QJsonObject& data)
{
    m_socket->send(Json(socketFrame(command, data)).encode());
}

void WebSocketManager::receive(const QByteArray& text)
{
    m_lastFrameAt = nowMs();
    if (isConnected())
        m_deadline.once(networkDeadline(staleAfter));

    const auto frame = decodeFrame(text);
    if (!frame)
        debugLog("[WebSocketManager.receive] dropped an unreadable frame of %1 bytes", QString::number(text.size()));
    else if (commandOf(*frame) == SocketCommand::Login)
        handleLoginResult(*frame);
    else if (commandOf(*frame) != SocketCommand::Heartbeat)
        m_messages.publish(*frame);
}

void WebSocketManager::handleLoginResult(const Json& frame)
{
    if (const ApiReply result{frame}; result.isRefusal()) {
        scheduleReconnect();
        if (result.code() == EnvelopeCode::tokenExpired)
            succeeds(TokenRefreshManager::instance().refresh(m_loginToken, m_loginSession));
        return;
    }
    m_failures = 0;
    m_deadline.once(networkDeadline(staleAfter));
    m_heartbeat.every(scaled(heartbeatInterval));
    m_state.set(SocketConnectionState::Connected);
    // A watcher of the state may have closed the socket.
    if (isConnected())
        m_loginAcknowledged.publish();
}

void WebSocketManager::checkForSleep()
{
    // Timers stand still while the machine sleeps, and the wall clock does not.
    if (hasPassed(sleepGap, std::exchange(m_lastTickAt, nowMs()))) {
        debugLog("[WebSocketManager.checkForSleep] woke up, reconnecting");
        open();
    }
}

void WebSocketManager::scheduleReconnect()
{
    dropSocket();
    ++m_failures;
    if (m_failures >= firstAttemptOnAnotherDomain)
        DomainManager::instance().switchFrom(m_domain);
    debugLog("[WebSocketManager.scheduleReconnect] attempt %1", QString::number(m_failures));
    m_reconnect.once(scaled(reconnectDelays[std::min<size_t>(m_failures, reconnectDelays.size()) - 1]));
    m_state.set(SocketConnectionState::Disconnected);
}

void WebSocketManager::dropSocket()
{
    m_deadline.stop();
    m_heartbeat.stop();
    m_reconnect.stop();
    if (SocketLink* socket = std::exchange(m_socket, nullptr)) {
        socket->opened.forget(this);
        socket->closed.forget(this);
        socket->received.forget(this);
        // This may run inside one of the socket's own signals; it closes the connection as it goes.
        socket->deleteLater();
    }
}

void WebSocketManager::stop()
{
    dropSocket();
    m_sleepDetector.stop();
    m_failures = 0;
    m_state.set(SocketConnectionState::Disconnected);
}

} // namespace ondrel
