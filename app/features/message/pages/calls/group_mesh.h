#pragma once

#include "core/common/owned.h"
#include "core/media/webrtc.h"

namespace ondrel {

/// The media of a group call: one capture that feeds one peer connection to each remote member, and one renderer per
/// member in the order they came. Every connection made for a member offers; one made for a received offer only
/// answers it. Candidates that come before their connection or its remote description wait, per sender, until it is
/// set. Nothing here is made before `open`, which the call gives only once the user hosts or has sent the join.
class GroupMesh : public QObject {
public:
    explicit GroupMesh(QString groupId);
    ~GroupMesh() override;

    /// Whether the devices of `constraints` exist and may be used, opening none; fails with the text the call shows.
    static Task<> checkDevices(Json constraints);
    /// The capture for `constraints`, once the media elements are found and the connections' configuration has come;
    /// every connection waits for it. Called once. `opened` fails with the text the call shows: the elements' or the
    /// devices' failure.
    void open(Task<Json> configuration, Json constraints);
    bool isOpening() const { return m_opening; }
    Task<> opened() const { return m_opened; }
    /// Null until the capture has started, and again after `release`.
    LocalMediaStream* localStream() const { return m_localStream.get(); }

    /// Connects to a member and offers; nothing when a connection exists. Failures are logged.
    Task<> connectTo(QString id);
    /// Answers a member's offer (signal 208), on a connection made for it where there is none.
    Task<> answer(QString id, Json offer);
    /// A member's answer (signal 209), where a connection to it exists.
    Task<> applyAnswer(QString id, Json answer);
    /// A member's candidate (signal 210).
    Task<> addCandidate(QString id, Json candidate);
    /// Closes the member's connection and drops its renderer.
    void remove(const QString& id);

    /// Stops the capture, then closes every connection and drops every renderer; a capture that starts later is
    /// stopped at once.
    Task<> release();

    VideoRenderer& localRenderer() { return m_localRenderer; }
    /// The remote members' renderers in the order they came.
    QList<std::pair<QString, VideoRenderer*>> renderers() const;
    VideoRenderer* rendererOf(const QString& id) const;

    /// A card came or went, or a picture's source changed.
    Stream<> changed;
    /// A connection is connected.
    Stream<> connected;
    /// A member's media have arrived: the card shows them.
    Stream<VideoRenderer*> trackArrived;
    /// The members' sound cannot be played while the call goes on: what the user is told, once a call.
    Stream<QString> speakerFailed;

private:
    struct Peer {
        QString id;
        quint64 serial = 0;
        Owned<RtcPeerConnection> connection;
        VideoRenderer* renderer = nullptr;
        /// Done once the connection is made and sends the capture.
        Task<> made;
    };

    Task<> capture(Task<Json> configuration, Json constraints);
    Peer& add(const QString& id);
    Task<> make(QString id, quint64 serial);
    /// The member's connection as long as it is the one of `serial` and is made.
    Peer* find(const QString& id, std::optional<quint64> serial = {}) const;
    Task<> addHeld(QString id, quint64 serial);
    void sendCandidate(const QString& id, const Json& candidate);

    QString m_groupId;
    Json m_rtcConfiguration;
    std::shared_ptr<LocalMediaStream> m_localStream;
    VideoRenderer m_localRenderer;
    Task<> m_opened;
    bool m_opening = false;
    bool m_released = false;
    bool m_toldSpeakerFailure = false;
    std::vector<std::unique_ptr<Peer>> m_peers;
    quint64 m_lastSerial = 0;
    QHash<QString, QList<Json>> m_held;
};

} // namespace ondrel
