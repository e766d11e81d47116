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

private:
    void receive(const QString& text);
    void sendHeartbeat();

    devserver::Server& m_server;
    UserId m_user;
    QString m_token;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<QWebSocket> m_socket;
    bool m_loggedIn = false;
    QList<Json> m_frames;
    QList<Json> m_refusals;
    std::optional<Path> m_heartbeat;
    int m_beats = 0;
    Timer m_beatTimer{[this] { sendHeartbeat(); }};
};

} // namespace ondrel::test
