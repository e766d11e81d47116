#pragma once

#include "core/common/clock.h"
#include "core/common/json.h"
#include "core/common/state.h"
#include "core/common/task.h"
#include "features/message/pages/calls/group_participants.h"

namespace ondrel {

class GroupMesh;

/// What a group call's route gives its view.
struct GroupCallOptions {
    QString groupId;
    /// The member who invited; the user's own id means the user opened the call elsewhere and joins at once.
    QString inviterId;
    bool isHost = false;
    /// The invitation's participants, a JSON list.
    QString userInfos = "[]";
    /// Join without being asked: the call sets the process-wide value, for itself only.
    bool autoAccept = false;
};

/// A group call without its screen: who takes part, whether and when the user joins, what the members' signals do, the
/// clock and the heartbeat, the microphone and camera switches, and the end. Its camera and microphone open only once
/// the user hosts or joins, and the join goes out only once they are open; a view that waits only shows who takes part
/// and tells its switches.
class GroupCall : public QObject {
public:
    explicit GroupCall(GroupCallOptions options);
    ~GroupCall() override;

    /// Starts the call; the view is in the call overlay by then, so that an end can close it.
    void start();

    const GroupCallOptions& options() const { return m_options; }
    bool isMuted() const { return m_isMuted; }
    bool isCameraOff() const { return m_isCameraOff; }
    bool isConnected() const { return m_isConnected; }
    /// The user hosts, or its devices are open and the join is sent.
    bool hasJoined() const { return m_hasJoined; }
    int callSeconds() const { return m_callSeconds; }
    const GroupParticipants& participants() const { return m_participants; }
    GroupMesh& mesh() const { return *m_mesh; }
    /// The floating card's name of the call.
    QString cardName() const;

    void toggleMicrophone();
    void toggleCamera();
    /// The red button, and the end of a call of fewer than two: quit, cancel or reject, then "通话结束".
    Task<> hangUp();

    /// Anything on the screen has changed.
    Stream<> changed;
    /// The call has ended and its media are released: the view closes the overlay.
    Stream<> finished;

private:
    Task<Json> fetchConfiguration();
    Task<> openRoom();
    /// Opens the devices once the user hosts or joins; a failure ends the call.
    void openMedia();
    Task<> awaitMedia();
    /// Once: the devices, then the join; a refused join ends the call.
    Task<> join();
    void testAutoAccept();
    void testOtherDevice(const std::optional<QString>& session);
    void receive(const Json& frame);
    void removeParticipant(const QString& id, const QString& reason);
    void startClock();
    void beat();
    Task<> sendHeartbeat();
    void syncDevices();
    Task<> end(QString text);

    GroupCallOptions m_options;
    QString m_bareGroupId;
    QString m_myId;
    GroupParticipants m_participants;
    GroupMesh* m_mesh;
    Task<Json> m_configuration;
    bool m_isMuted = false;
    bool m_isCameraOff = false;
    bool m_isConnected = false;
    bool m_hasJoined = false;
    bool m_isJoining = false;
    bool m_isEnding = false;
    bool m_isHangingUp = false;
    bool m_setAutoAccept = false;
    int m_callSeconds = 0;
    int m_failedBeats = 0;
    Timer m_callTimer{[this] { tick(); }};
    Timer m_heartbeatTimer{[this] { beat(); }};

    void tick();
};

} // namespace ondrel
