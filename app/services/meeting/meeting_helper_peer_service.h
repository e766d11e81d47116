#pragma once

#include "core/common/json.h"
#include "core/common/task.h"

#include <QVariantMap>

#include <optional>

namespace ondrel {

class RtcDataChannel;
class RtcPeerConnection;

/// The web meeting page's bridge to the desktop's sound: it answers the peer connection that the page's injected
/// script opens, and sends the system audio (`SystemAudio`) over the page's data channel "audioChannel", first its
/// format as a text, then every buffer as it was captured.
class MeetingHelperPeerService : public QObject {
public:
    static MeetingHelperPeerService& instance();
    ~MeetingHelperPeerService() override;

    /// Answers the page's offer with {"sdp", "type": "answer"} once the candidates are gathered, 3 s at most. An
    /// earlier connection is closed first. The capture that cannot start leaves the page without sound; a failure of
    /// the descriptions fails, and stops the capture that this exchange started. A stop, or a newer exchange, that
    /// comes while it runs wins: this one closes its own connection and fails.
    Task<Json> handleLocalSdpExchange(QString sdp, QString type);
    /// Ends the sound, the channel and the connection, and any exchange under way. It never fails.
    Task<> stopScreenShare();

    /// The metadata text for the last format heard: {"type":"metadata","sampleRate":48000.0,...}, written by hand.
    static QString metadataText(const QVariantMap& metadata);

    const std::shared_ptr<RtcPeerConnection>& peerConnection() const { return m_peerConnection; }
    const QObject* audioSubscription() const { return m_audioSubscription.get(); }
    const std::optional<QVariantMap>& cachedMetadata() const { return m_cachedMetadata; }

private:
    /// Whether exchange `number` is still the newest, with no stop after it.
    bool isCurrent(int number) const { return number == m_exchanges; }
    void adopt(const std::shared_ptr<RtcDataChannel>& channel);
    void listenToAudio();
    void sendMetadata();
    /// Lets the sound, the channel and the connection go.
    Task<> release();
    Task<> closeConnection();

    std::shared_ptr<RtcPeerConnection> m_peerConnection;
    std::unique_ptr<QObject> m_audioSubscription;
    std::shared_ptr<RtcDataChannel> m_dataChannel;
    std::optional<QVariantMap> m_cachedMetadata;
    /// Counts the exchanges and the stops; each supersedes what runs before it.
    int m_exchanges = 0;
};

} // namespace ondrel
