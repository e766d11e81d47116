#include "services/meeting/meeting_helper_peer_service.h"

#include "core/common/log.h"
#include "core/common/process_wide.h"
#include "core/media/webrtc.h"
#include "core/platform/system_audio.h"

namespace ondrel {

namespace {

constexpr auto audioChannel = "audioChannel";
constexpr std::chrono::milliseconds gatheringLimit{3000};
constexpr std::chrono::milliseconds channelClosing{3000};

/// A real number as the page's reader expects it: always with its decimal part.
QString realText(double value)
{
    const QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    return text.contains('.') || text.contains('e') ? text : text + ".0";
}

/// The metadata's three values as the page reads them, with their defaults.
struct Format {
    QString sampleRate;
    QString channels;
    QString isNonInterleaved;

    explicit Format(const QVariantMap& metadata)
    {
        const QVariant rate = metadata.value("sampleRate");
        const QVariant count = metadata.value("channels");
        const QVariant split = metadata.value("isNonInterleaved");
        const bool isNumber = rate.typeId() == QMetaType::Double || rate.typeId() == QMetaType::Int ||
                              rate.typeId() == QMetaType::LongLong || rate.typeId() == QMetaType::Float;
        sampleRate = realText(isNumber ? rate.toDouble() : 48000.0);
        channels = QString::number(count.isValid() && count.canConvert<int>() ? count.toInt() : 2);
        isNonInterleaved = split.typeId() == QMetaType::Bool && split.toBool() ? "true" : "false";
    }
};

/// The exchange's connection has been given up for a stop or a newer exchange.
Error superseded()
{
    return Error("the exchange was superseded");
}

} // namespace

MeetingHelperPeerService& MeetingHelperPeerService::instance()
{
    static ProcessWide<MeetingHelperPeerService> one;
    return one.get();
}

MeetingHelperPeerService::~MeetingHelperPeerService()
{
    // Only a service that may hold the capture asks for it, which may have ended before.
    if (std::exchange(m_audioSubscription, nullptr) || m_peerConnection)
        SystemAudio::stop(this);
}

QString MeetingHelperPeerService::metadataText(const QVariantMap& metadata)
{
    const Format format(metadata);
    return QString(R"({"type":"metadata","sampleRate":%1,"channels":%2,"isNonInterleaved":%3})")
        .arg(format.sampleRate, format.channels, format.isNonInterleaved);
}

Task<Json> MeetingHelperPeerService::handleLocalSdpExchange(QString sdp, QString type)
{
    const int exchange = ++m_exchanges;
    // The page has given the earlier connection up: it goes before the new one comes.
    co_await closeConnection();
    if (!isCurrent(exchange))
        throw superseded();

    // Listening before the capture starts hears its first format; a capture that runs on keeps the one heard.
    if (!m_audioSubscription)
        listenToAudio();
    try {
        const bool started = co_await SystemAudio::start(this);
        debugLog("macOS 原生手写声音捕获调用结果: %1", started ? "true" : "false");
    } catch (const std::exception& error) {
        debugLog("调用 macOS 原生系统声音捕获接口异常: %1", errorText(error));
    }

    std::exception_ptr failure;
    try {
        if (!isCurrent(exchange))
            throw superseded();
        const std::shared_ptr<RtcPeerConnection> connection = co_await RtcPeerConnection::create(
            QJsonObject{{"iceServers", QJsonArray()}, {"sdpSemantics", "unified-plan"}});
        if (!isCurrent(exchange)) {
            // Nobody else knows of it yet.
            co_await succeeds(connection->close());
            throw superseded();
        }
        // From here on whoever takes it out of `m_peerConnection` closes it.
        m_peerConnection = connection;
        const auto checked = [this, exchange] {
            if (!isCurrent(exchange))
                throw superseded();
        };
        connection->iceConnectionState.listen(connection.get(), [](const QString& state) {
            debugLog("MeetingHelperPeerService: ICE Connection State changed to %1", state);
        });
        connection->connectionState.listen(connection.get(), [](const QString& state) {
            debugLog("MeetingHelperPeerService: Connection State changed to %1", state);
        });
        connection->dataChannel.listen(connection.get(),
                                       [this, own = connection.get()](const std::shared_ptr<RtcDataChannel>& channel) {
                                           // A channel of a connection given up opens nothing.
                                           if (m_peerConnection.get() == own)
                                               adopt(channel);
                                       });
        const Completer<> gathered;
        connection->iceCandidate.listen(connection.get(), [](const Json& candidate) {
            debugLog("MeetingHelperPeerService: ICE candidate %1", candidate["candidate"].text());
        });
        connection->iceGatheringState.listen(connection.get(), [gathered](const QString& state) {
            if (state == "complete")
                gathered.complete();
        });

        co_await connection->setRemoteDescription(QJsonObject{{"sdp", sdp}, {"type", type}});
        checked();
        const Json answer = co_await connection->createAnswer();
        checked();
        co_await connection->setLocalDescription(answer);
        checked();
        try {
            co_await withTimeout(gathered.task(), gatheringLimit);
        } catch (const TimeoutError&) {
            debugLog("MeetingHelperPeerService: ICE Gathering timeout. Forcing completion.");
        }
        checked();
        const Json current = co_await connection->localDescription();
        checked();
        const QString finalSdp = current["sdp"].text().isEmpty() ? answer["sdp"].text() : current["sdp"].text();
        debugLog("MeetingHelperPeerService: 最终 SDP 长度 %1", QString::number(finalSdp.size()));
        co_return QJsonObject{{"sdp", finalSdp}, {"type", "answer"}};
    } catch (...) {
        failure = std::current_exception();
    }
    // A stop or a newer exchange has taken over what this one held; else its failure ends the sound it started.
    if (isCurrent(exchange))
        co_await release();
    std::rethrow_exception(failure);
}

void MeetingHelperPeerService::adopt(const std::shared_ptr<RtcDataChannel>& channel)
{
    debugLog("Received local data channel: %1", channel->label());
    if (channel->label() != audioChannel)
        return;
    m_dataChannel = channel;
    channel->stateChanged.listen(channel.get(), [this](const QString& state) {
        if (state == "open")
            sendMetadata();
    });
    if (channel->isOpen())
        sendMetadata();
    if (!m_audioSubscription)
        listenToAudio();
}

void MeetingHelperPeerService::listenToAudio()
{
    m_audioSubscription = std::make_unique<QObject>();
    SystemAudio::failures().listen(m_audioSubscription.get(),
                                   [](const QString& reason) { debugLog("Error in audio event stream: %1", reason); });
    SystemAudio::events().listen(m_audioSubscription.get(), [this](const QVariantMap& event) {
        const QString type = event.value("type").toString();
        if (type == "metadata") {
            m_cachedMetadata = event;
            sendMetadata();
        } else if (type == "audio" && m_dataChannel && m_dataChannel->isOpen()) {
            m_dataChannel->send(event.value("data").toByteArray());
        }
    });
}

void MeetingHelperPeerService::sendMetadata()
{
    if (!m_cachedMetadata || !m_dataChannel || !m_dataChannel->isOpen())
        return;
    m_dataChannel->send(metadataText(*m_cachedMetadata));
    const Format format(*m_cachedMetadata);
    debugLog("Sent cached audio metadata to WebView: sampleRate=%1, channels=%2, isNonInterleaved=%3",
             format.sampleRate, format.channels, format.isNonInterleaved);
}

Task<> MeetingHelperPeerService::stopScreenShare()
{
    debugLog("停止原生屏幕共享，清理 RTC 连接...");
    // An exchange under way gives its connection up at its next step.
    ++m_exchanges;
    co_await release();
}

Task<> MeetingHelperPeerService::release()
{
    m_audioSubscription.reset();
    m_cachedMetadata.reset();
    SystemAudio::stop(this);
    co_await closeConnection();
}

Task<> MeetingHelperPeerService::closeConnection()
{
    const auto connection = std::exchange(m_peerConnection, nullptr);
    const auto channel = std::exchange(m_dataChannel, nullptr);
    // Closed by itself first, the channel tells the page at once; the connection's end would reach it only once the
    // page's checks time out.
    if (channel && channel->isOpen()) {
        const Completer<> closed;
        channel->stateChanged.listen(channel.get(), [closed](const QString& state) {
            if (state == "closed")
                closed.complete();
        });
        channel->close();
        co_await succeeds(withTimeout(closed.task(), channelClosing));
    }
    if (!connection)
        co_return;
    try {
        co_await connection->close();
    } catch (const std::exception& error) {
        debugLog("销毁 PeerConnection 异常: %1", errorText(error));
    }
}

} // namespace ondrel
