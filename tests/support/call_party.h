#pragma once

#include "core/common/clock.h"
#include "core/common/path.h"
#include "core/common/task.h"
#include "devserver/server.h"
#include "services/calls/call_signal.h"

class QNetworkAccessManager;
class QWebSocket;

namespace ondrel {
class LocalMediaStream;
class MediaStream;
class RtcPeerConnection;
} // namespace ondrel

namespace ondrel::test {

/// Points the media settings of the process (the application's and every party's) at GStreamer's test sources: two
/// cameras (the second red), a sine microphone, a silent speaker, and candidates on loopback only.
void useTestMediaDevices();

/// A further user of a call test, beside the signed-in one: a session, a socket and requests of its own straight to
/// the devserver (not the application's client), and engine objects of its own. It plays one side of a one-to-one
/// call, or a member of a group call, as the service expects, and keeps what it received for `WAIT_FOR`. It ends
/// with the test, or before.
class CallParty : public QObject {
public:
    using UserId = devserver::UserId;

    /// Signs in as a device of its own and waits until its socket is logged in.
    CallParty(devserver::Server& server, UserId user);
    ~CallParty() override;

    UserId id() const { return m_user; }
    const QString& token() const { return m_token; }

    // What it received.
    const QList<Json>& frames() const { return m_frames; }
    /// Its call signals of this type (one-to-one or group), oldest first.
    QList<CallSignal> signalsOf(qint64 type) const;
    bool received(qint64 type) const { return !signalsOf(type).isEmpty(); }
    /// The envelopes of its requests that were refused, newest last.
    const QList<Json>& refusals() const { return m_refusals; }

    /// One request; the envelope. A body goes as JSON.
    Task<Json> send(QByteArray method, Path path, Json body = {});
    /// The same, awaited.
    Json request(const QByteArray& method, const Path& path, const Json& body = {});
    Json post(const Path& path, const Json& body = {}) { return request("POST", path, body); }

    /// Sends this heartbeat every 15 s (scaled) from now, until stopped.
    void beat(const Path& path);
    void stopHeartbeats();
    int heartbeats() const { return m_beats; }

    // One-to-one calls with media. The devices are the application's (ONDREL_CAMERAS, ONDREL_MICROPHONE), opened
    // only once the call is accepted; the offer and the answer go before the party's candidates.
    /// Rings `peer` in "voice" or "video", beats, and offers once accepted.
    void call(UserId peer, const QString& mode);
    /// Accepts the newest invitation: opens the devices, says so, beats, and answers the offer.
    void accept();
    void reject();
    void cancel();
    void hangUp();

    // Group calls with media: one capture (480x480 at 25 fps) for every member it is connected to. It offers to
    // each member who joins after it (207) and answers each offer (208).
    /// In the call as a host is: by its heartbeats, without a join.
    void hostGroup(qint64 groupId);
    void joinGroup(qint64 groupId);
    void quitGroup();
    void sendDevices(bool isCamera, bool isMicroPhone);

    /// The one-to-one peer, or the members it is connected to.
    QList<UserId> connectedTo() const;
    /// What arrived from `from` (the one-to-one peer when 0).
    int framesDecoded(UserId from = 0) const;
    double audioEnergy(UserId from = 0) const;
    /// Its capture while the call lasts, else null.
    LocalMediaStream* localStream() const { return m_local.get(); }
    /// What failed in the engine (or the signalling of the media), empty while all is well.
    const QStringList& failures() const { return m_failures; }

private:
    /// The connection to one other party.
    struct Link {
        RtcPeerConnection* connection = nullptr;
        std::optional<Task<RtcPeerConnection*>> connecting;
        std::shared_ptr<MediaStream> remote;
        bool hasRemoteDescription = false;
        /// Remote candidates that came before the remote description.
        QList<Json> heldCandidates;
        /// Local candidates wait until the own description has gone.
        bool mayTrickle = false;
        QList<Json> unsentCandidates;
        QString state = "new";
    };

    void receive(const QString& text);
    void react(const CallSignal& signal);
    void reactInGroup(const CallSignal& signal);
    void sendHeartbeat();

    Task<> openMedia(bool video, bool forGroup);
    Task<> capture(Json constraints);
    Task<> acceptCall();
    Task<> joinCall();
    Task<RtcPeerConnection*> connect(UserId to);
    Task<RtcPeerConnection*> makeConnection(UserId to);
    Task<> offer(UserId to);
    Task<> answer(UserId from, Json description);
    Task<> takeAnswer(RtcPeerConnection* connection, UserId from, Json description);
    void holdCandidate(UserId from, const Json& candidate);
    Task<> addHeldCandidates(RtcPeerConnection* connection, UserId from);
    void sendCandidate(UserId to, const Json& candidate);
    void letCandidatesGo(UserId to);
    Task<> postSignal(UserId to, QString kind, Json object);
    /// Closes the connection to one other party.
    void drop(UserId other);
    Task<> closeConnection(RtcPeerConnection* connection);
    Task<> stopCapture(std::shared_ptr<LocalMediaStream> stream);
    /// Closes every connection and releases the devices.
    void endMedia();
    /// Runs a step, keeping its failure.
    Task<> run(Task<> step);
    const Link* linkOf(UserId other) const;

    devserver::Server& m_server;
    UserId m_user;
    QString m_token;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<QWebSocket> m_socket;
    bool m_loggedIn = false;
    QList<Json> m_frames;
    QList<Json> m_refusals;
    std::optional<Path> m_heartbeat;
    UserId m_peer = 0;
    QString m_mode;
    qint64 m_group = 0;
    bool m_inGroupCall = false;
    std::shared_ptr<LocalMediaStream> m_local;
    std::optional<Task<>> m_opening;
    std::optional<Json> m_configuration;
    std::map<UserId, Link> m_links;
    QStringList m_failures;
    int m_beats = 0;
    Timer m_beatTimer{[this] { sendHeartbeat(); }};
};

} // namespace ondrel::test
