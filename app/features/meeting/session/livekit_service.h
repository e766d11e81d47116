#pragma once

#include "core/common/clock.h"
#include "core/common/state.h"
#include "core/common/task.h"
#include "core/media/livekit_client.h"
#include "features/meeting/session/local_media.h"
#include "features/meeting/session/meeting_messages.h"
#include "features/meeting/session/network_tip.h"
#include "features/meeting/utils/participant_info.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>

#include <functional>

namespace ondrel {

/// One line of the meeting's chat.
struct MeetingChatMessage {
    QString identity;
    QString name;
    std::optional<QString> avatarUrl;
    QString message;
    bool isLocal = false;
    bool operator==(const MeetingChatMessage&) const = default;
};

/// A participant who may speak.
struct ConnectedMicUser {
    QString identity;
    QString name;
    std::optional<QString> avatarUrl;
    bool operator==(const ConnectedMicUser&) const = default;
};

/// The running meeting of a window: the LiveKit room, the network tip, the chat, the speak requests and approved
/// speakers, and the roles ("host", "admin", "member"); the own microphone, camera, screen share and speaker are its
/// `media()`. Its screens read the getters and listen to `changed`, which bursts of room events and switches tell
/// once a frame.
class LiveKitService : public QObject {
public:
    /// The server's side of a removal and of a role change (the meeting service's "kick" and "setAdmin"); true when
    /// it took effect.
    using KickCall = std::function<Task<bool>(QString participantIdentity, QString roomId)>;
    using SetAdminCall = std::function<Task<bool>(bool isAdmin, QString participantIdentity, QString roomId)>;
    /// How a room is joined: the LiveKit client unless replaced (a benchmark's room of a thousand).
    using Connector =
        std::function<Task<livekit::Room*>(QObject* owner, QString url, QString token, livekit::RoomOptions options)>;

    explicit LiveKitService(QObject& window);
    ~LiveKitService() override;

    /// Joins the room; fails when it cannot be joined. Nothing while connected or connecting.
    Task<> connect(bool isHost, QString token, QString serverUrl);
    /// Leaves the room, or the join under way, and lets every device go. The disconnect reason stays for the room
    /// page; the roles of the meeting do not.
    Task<> disconnect();
    /// Leaves without waiting; nobody is told anything after this. The window's end calls it; a second call does
    /// nothing.
    void dispose();

    /// The own microphone, camera, screen share and speaker.
    LocalMedia& media() const { return *m_media; }

    // The meeting's own signals; a failed send fails the first four.
    Task<> sendChatMessage(QString text);
    Task<> clearChat();
    Task<> sendMicRequest();
    Task<> approveMicRequest(QString identity, bool approved);
    /// True when the signal went out.
    Task<bool> disconnectMic(QString identity);
    /// False when neither the signal nor the server's call took effect.
    Task<bool> kickParticipant(QString identity, QString roomId, KickCall server);
    /// False, with the role put back, when neither the signal nor the server's call took effect.
    Task<bool> setParticipantRole(bool makeAdmin, QString identity, QString roomId, SetAdminCall server);

    std::optional<QString> getParticipantRole(const QString& identity) const;
    std::optional<QString> getPendingRequestName(const QString& identity) const;
    std::optional<QString> getPendingRequestAvatar(const QString& identity) const;
    /// Its role-map entry, else the role of its `ParticipantInfo`.
    QString roleOf(const livekit::Participant& participant) const;
    /// What to show of a participant: a rename changes the name, never the role.
    ParticipantInfo participantInfo(const livekit::Participant& participant) const;

    livekit::Room* room() const { return m_room; }
    std::optional<livekit::Participant> localParticipant() const;
    bool isConnected() const { return m_isConnected; }
    bool isConnecting() const { return m_isConnecting; }
    const std::optional<QString>& disconnectReason() const { return m_disconnectReason; }
    const std::optional<QString>& networkTip() const { return m_tip.text(); }
    bool isReconnecting() const { return m_isReconnecting; }
    bool isMicRequestPending() const { return m_isMicRequestPending; }
    bool isHost() const { return m_isHost; }
    const QString& localRole() const { return m_localRole; }
    const QHash<QString, QString>& roleMap() const { return m_roleMap; }
    bool isLocalHostOrAdmin() const;
    const QList<MeetingChatMessage>& chatMessages() const { return m_chat; }
    const QStringList& micRequests() const { return m_requests; }
    /// The approved speakers, then every remote participant audibly on the microphone.
    QList<ConnectedMicUser> connectedMicUsers() const;

    void setConnector(Connector connector) { m_connect = std::move(connector); }

    /// The application went to the background (paused) or came back (resumed); other states change nothing.
    void applicationStateChanged(Qt::ApplicationState state);
    /// The meeting's window was minimised or shown again: while it is, no remote camera is received.
    void setWindowMinimized(bool minimized);

    /// Told at most once a frame, after the changes.
    Stream<> changed;

private:
    void notify();
    void onRoomEvent(const livekit::RoomEvent& event);
    void pauseRemoteVideo();
    void onDisconnected(livekit::DisconnectReason reason);
    void evaluateNetworkQuality(bool forceShow = false);
    void refreshLocalRole(const livekit::Participant& local);
    void resetSession();
    void rememberJoinedName(const livekit::Participant& participant);
    std::optional<livekit::Participant> remoteParticipant(const QString& identity) const;
    void releaseRoom();

    // Data messages.
    bool sendsAsHostOrAdmin(const QString& identity) const;
    void handleDataReceived(const livekit::RoomEvent& event);
    void handle(const QString& sender, const meeting_messages::Message& message);
    Task<> send(meeting_messages::Message message, QStringList identities = {});
    Task<> switchMicrophoneForMessage(bool on);
    Task<> sendSyncRoles(QString identity);

    /// The client may end it first, as the process ends.
    QPointer<livekit::Room> m_room;
    /// A child, which holds its switches between rooms.
    LocalMedia* m_media;
    bool m_isConnected = false;
    bool m_isConnecting = false;
    std::optional<QString> m_disconnectReason;
    bool m_isReconnecting = false;
    NetworkTip m_tip{[this] { notify(); }};
    QElapsedTimer m_monotonic;
    QList<MeetingChatMessage> m_chat;
    QStringList m_requests;
    QHash<QString, QString> m_requestNames;
    QHash<QString, std::optional<QString>> m_requestAvatars;
    /// In approval order.
    QList<ConnectedMicUser> m_approved;
    bool m_isMicRequestPending = false;
    bool m_isHost = false;
    QString m_localRole = "member";
    QHash<QString, QString> m_roleMap;
    /// The name text each participant joined with, which alone may carry a role.
    QHash<QString, QString> m_joinedNames;
    /// Counts joins and leaves: a join that finds another count at its end was left meanwhile.
    quint64 m_joins = 0;
    bool m_observesLifecycle = false;
    bool m_inBackground = false;
    bool m_windowMinimized = false;
    bool m_disposed = false;
    Connector m_connect;
    QElapsedTimer m_sinceNotified;
    Timer m_notifier{[this] {
        m_sinceNotified.start();
        changed.publish();
    }};
    QMetaObject::Connection m_lifecycle;
};

/// The window's one `LiveKitService`, made by its first reader; it ends with the window, leaving the room.
LiveKitService& liveKitServiceProvider(QObject& window);

} // namespace ondrel
