#pragma once

#include "core/common/json.h"
#include "devserver/meeting_token.h"

#include <QProcess>
#include <QSocketNotifier>

namespace ondrel::devserver {

/// The stand-in meeting media server of tools/media_server, a Node program of ours that speaks LiveKit's signal
/// protocol on loopback, and the service's orders to it: `server.state<MediaServer>()`. Its port is open from the
/// start; the program starts with the first connection or order, and ends with this object (or with its parent).
/// Each order waits for the answer and throws `Refusal` with the media server's text when it is refused.
class MediaServer {
public:
    enum class Cut {
        /// The socket stays open, but nothing passes either way until the client connects again.
        Stall,
        /// The socket is dropped without a word.
        Close,
    };

    MediaServer();
    ~MediaServer();
    Q_DISABLE_COPY_MOVE(MediaServer)

    /// Where clients connect: "ws://127.0.0.1:port".
    QString url() const;
    const MeetingKeys& keys() const { return m_keys; }
    /// A participant's token for this server.
    QString token(const MeetingGrant& grant) const;
    /// How often clients ping and how soon they give a silent link up, in seconds (5 and 15); only before the start.
    void setPingTimes(int interval, int timeout);
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }

    /// A room that clients may join; `maxParticipants` 0 has no limit. Creating one that exists changes nothing.
    void createRoom(const QString& room, int maxParticipants = 0);
    /// Everybody in it is told the room was deleted, and it is gone.
    void endRoom(const QString& room);
    /// The participant is told it was removed.
    void removeParticipant(const QString& room, const QString& identity);
    /// Everybody in the room, the participant included, is told the new texts.
    void updateParticipant(const QString& room, const QString& identity, const std::optional<QString>& name,
                           const std::optional<QString>& metadata);
    /// A data packet from the service itself, without a sending participant, to the identities named or to all.
    void sendData(const QString& room, const QString& text, const QStringList& identities = {});
    /// A fault of the participant's signalling link, which its client then resumes.
    void cutSignal(const QString& room, const QString& identity, Cut cut);
    /// A fault: the participant's next track setting takes effect `delay` later, after those it sends behind it.
    void delayTrackSetting(const QString& room, const QString& identity, std::chrono::milliseconds delay);
    /// Each: "sid", "identity", "name", "metadata", "connected", "tracks" ([{"sid", "kind", "source", "muted"}]).
    QList<Json> participants(const QString& room);

private:
    void start();
    Json order(const QString& call, QJsonObject body);

    MeetingKeys m_keys = MeetingKeys::fromEnvironment();
    int m_listener = -1;
    quint16 m_port = 0;
    int m_pingInterval = 5;
    int m_pingTimeout = 15;
    QProcess m_process;
    std::unique_ptr<QSocketNotifier> m_firstConnection;
};

} // namespace ondrel::devserver
