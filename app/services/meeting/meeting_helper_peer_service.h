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
    /// the descriptions fails, and stops the capture that this exchange started.
    Task<Json> handleLocalSdpExchange(QString sdp, QString type);
    /// Ends the sound, the channel and the connection. It never fails.
    Task<> stopScreenShare();

    /// The metadata text for the last format heard: {"type":"metadata","sampleRate":48000.0,...}, written by hand.
    static QString metadataText(const QVariantMap& metadata);

    bool hasConnection() const { return m_peerConnection != nullptr; }

private:
    void adopt(const std::shared_ptr<RtcDataChannel>& channel);
    void listenToAudio();
    void sendMetadata();
    Task<> closeConnection();

    std::shared_ptr<RtcPeerConnection> m_peerConnection;
    std::unique_ptr<QObject> m_audioSubscription;
    std::shared_ptr<RtcDataChannel> m_dataChannel;
    std::optional<QVariantMap> m_cachedMetadata;
};

} // namespace ondrel
