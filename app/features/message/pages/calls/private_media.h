#pragma once

#include "core/media/webrtc.h"

namespace ondrel {

/// The media of a one-to-one call: the ICE servers, the devices, the one peer connection and the local candidates
/// that wait until this side is connected. It knows nothing of signals or screens; each failure is an `Error` whose
/// message is what the call closes with.
class PrivateMedia : public QObject {
public:
    PrivateMedia(bool video, QString peerId);
    ~PrivateMedia() override;

    /// The capture's constraints: no echo cancellation, noise suppression or gain; for video at least 640 x 480 at 30.
    static Json constraints(bool video, bool frontCamera);

    /// Fetches the ICE servers and checks that the devices exist and may be used, without opening any.
    Task<> prepare();
    /// Opens the devices and the connection and adds the tracks; the local picture shows at once. After a clean-up
    /// what it opened closes again.
    Task<> open();
    bool isOpen() const { return m_peer != nullptr; }

    /// The caller's offer, sent on acceptance.
    Task<> sendOffer();
    /// The callee's answer to `offer`, sent.
    Task<> answer(Json offer);
    Task<> takeAnswer(Json answer);
    Task<> addRemoteCandidate(Json candidate);
    /// From now on local candidates go out at once, after those found before, in their order.
    void goLive();

    void setAudioEnabled(bool enabled);
    void setVideoEnabled(bool enabled);
    /// Fails with "翻转摄像头失败".
    Task<> switchCamera();

    /// Stops the devices and the connection; every step runs even when one before fails. A second run finds nothing.
    Task<> cleanUp();

    VideoRenderer& localRenderer() { return m_localRenderer; }
    VideoRenderer& remoteRenderer() { return m_remoteRenderer; }
    const std::shared_ptr<LocalMediaStream>& localStream() const { return m_local; }
    /// A renderer's source has changed.
    Stream<> changed;
    /// The other side's sound cannot be played while the call goes on: what the user is told, once a call.
    Stream<QString> speakerFailed;

private:
    void sendCandidate(const Json& candidate);
    RtcPeerConnection& peer() const;

    bool m_video;
    QString m_peerId;
    bool m_frontCamera = true;
    Json m_configuration;
    std::shared_ptr<LocalMediaStream> m_local;
    std::shared_ptr<RtcPeerConnection> m_peer;
    QList<Json> m_pendingCandidates;
    bool m_live = false;
    bool m_cleanedUp = false;
    bool m_toldSpeakerFailure = false;
    VideoRenderer m_localRenderer;
    VideoRenderer m_remoteRenderer;
};

} // namespace ondrel
