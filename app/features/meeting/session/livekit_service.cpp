/*
 * Runs the meeting of one window: connect() joins the room, onRoomEvent() turns the room's events
 * into roles, remembered names, media updates and the network tip, and disconnect(),
 * onDisconnected() or dispose() end it. Changes reach the screens through notify(), which merges
 * bursts into one publication. A join counter ties each connect() to its own attempt, since a
 * leave can happen while the client is still joining. Roles come from two sources, the signalled
 * role map and the participant's own metadata or name, and the map wins.
 */
#include "features/meeting/session/livekit_service.h"

#include "core/common/json.h"
#include "core/common/log.h"
#include "core/common/window_scoped.h"
#include "shared/widgets/toast_util.h"

#include <QGuiApplication>

namespace ondrel {

using namespace livekit;
using Kind = RoomEvent::Kind;

namespace {

constexpr auto frameMs = 16;

// Every other quality counts as good, so only these two can bring up the network tip.
bool isBad(ConnectionQuality quality)
{
    return quality == ConnectionQuality::Poor || quality == ConnectionQuality::Lost;
}

bool isManager(const QString& role)
{
    return role == u"host" || role == u"admin";
}

// Null marks a kind that is no track event; onRoomEvent() uses that to ignore the kinds it has no
// case for.
const char* trackEventName(Kind kind)
{
    switch (kind) {
    case Kind::TrackPublished: return "trackPublished";
    case Kind::TrackUnpublished: return "trackUnpublished";
    case Kind::TrackSubscribed: return "trackSubscribed";
    case Kind::TrackUnsubscribed: return "trackUnsubscribed";
    case Kind::TrackMuted: return "trackMuted";
    case Kind::TrackUnmuted: return "trackUnmuted";
    default: return nullptr;
    }
}

} // namespace

LiveKitService::LiveKitService(QObject& window)
    : m_media(new LocalMedia(this, [this] { notify(); })),
      m_connect([](QObject* owner, QString url, QString token, RoomOptions options) {
          return Client::instance().connect(owner, std::move(url), std::move(token), options);
      })
{
    // The tip is given times from this clock, so it must run before the first evaluation.
    m_monotonic.start();
    m_media->speakerFailed.listen(
        this, [this](const QString& text) { ToastUtil::showIn(qobject_cast<QWidget*>(parent()), text); });
    // Its window is its container: the meeting window's end, or the main window's.
    QObject::connect(&window, &QObject::destroyed, this, [this] { dispose(); });
}

LiveKitService::~LiveKitService()
{
    m_disposed = true;
}

LiveKitService& liveKitServiceProvider(QObject& window)
{
    return windowScoped<LiveKitService>(window);
}

void LiveKitService::notify()
{
    if (m_disposed || m_notifier.isActive())
        return;
    // The wait is what is left of the current frame: 5 ms after the last publication the timer
    // gets 11 ms, 40 ms after it 0. Before the first publication the full 16 ms count as passed,
    // so it goes out without delay. Calls while the timer runs return above and share its
    // publication.
    const qint64 since = m_sinceNotified.isValid() ? m_sinceNotified.elapsed() : frameMs;
    m_notifier.once(std::chrono::milliseconds(std::max<qint64>(0, frameMs - since)));
}

// Resets the last meeting's state, waits for the room, then attaches the media and events. A
// failure is thrown to the caller after the state is put back; a join that was left meanwhile
// returns quietly once its room has been left.
Task<> LiveKitService::connect(bool isHost, QString token, QString serverUrl)
{
    if (m_isConnected || m_isConnecting)
        co_return;
    m_disconnectReason.reset();
    m_tip.reset();
    m_isReconnecting = false;
    m_isHost = isHost;
    m_localRole = isHost ? "host" : "member";
    m_roleMap.clear();
    // A service that the main window keeps for the next meeting carries nothing of the last one into it.
    m_chat.clear();
    m_requests.clear();
    m_requestNames.clear();
    m_requestAvatars.clear();
    m_approved.clear();
    m_isMicRequestPending = false;
    m_media->reset();
    m_joinedNames.clear();
    m_isConnecting = true;
    // If this join takes number 1 and disconnect() is called during the wait, the count becomes 2;
    // the room that then arrives sees 1 != 2 and is not adopted. A newer connect() raises the
    // count in the same way.
    const quint64 join = ++m_joins;
    notify();
    Room* room = nullptr;
    try {
        room = co_await m_connect(this, serverUrl, token, RoomOptions{});
    } catch (...) {
        // A join that was left meanwhile belongs to nobody: the state is the next one's.
        if (join == m_joins) {
            m_isConnecting = false;
            notify();
        }
        throw;
    }
    if (join != m_joins) {
        // Left while it was joining: the room that came too late is left at once, before it sends anything.
        try {
            co_await room->disconnect();
        } catch (const std::exception& error) {
            plainLog("[LiveKitService] 离开房间失败: %1", errorText(error));
        }
        ondrel::dispose(room);
        co_return;
    }
    try {
        m_room = room;
        m_media->attach(*room);
        room->events.listen(this, [this](const RoomEvent& event) { onRoomEvent(event); });
        // Those already in the room are recorded here, later ones when ParticipantConnected
        // arrives, so that a rename afterwards cannot replace the name they joined with.
        const Participant local = room->localParticipant();
        rememberJoinedName(local);
        for (const Participant& remote : room->remoteParticipants())
            rememberJoinedName(remote);
        m_isConnected = true;
        m_isConnecting = false;
        // Must come before the check below: metadata can make someone an admin who did not join as
        // host, and the microphone then starts on.
        refreshLocalRole(local);
        if (isHost || isManager(m_localRole)) {
            // A microphone that fails is only logged; the meeting goes on without it.
            try {
                co_await m_media->setMicrophone(true);
            } catch (const std::exception& error) {
                plainLog("[LiveKitService] 开启麦克风失败: %1", errorText(error));
            }
        }
        m_lifecycle = QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this,
                                       [this](Qt::ApplicationState state) { applicationStateChanged(state); });
        m_observesLifecycle = true;
        notify();
    } catch (...) {
        releaseRoom();
        m_isConnected = false;
        m_isConnecting = false;
        notify();
        throw;
    }
}

void LiveKitService::releaseRoom()
{
    m_media->detach();
    if (m_room)
        m_room->events.forget(this);
    // The member is cleared before the room is disposed of, so code reached from the disposal
    // finds no room. When the client has ended the room already, only the media is detached.
    if (Room* room = std::exchange(m_room, nullptr))
        ondrel::dispose(room);
}

Task<> LiveKitService::disconnect()
{
    // A join under way ends here too: its room is left as soon as it arrives.
    ++m_joins;
    QObject::disconnect(m_lifecycle);
    m_observesLifecycle = false;
    if (m_room) {
        // Done before leaving, so the Disconnected event of our own leave does not reach
        // onDisconnected().
        m_room->events.forget(this);
        // The client ends the rooms that are left when the process ends, this one too.
        const QPointer<Room> room = m_room;
        co_await m_media->release();
        try {
            // Checked again because the room may have ended while the media was being released. A
            // failed leave is logged and the cleanup below still runs.
            if (room)
                co_await room->disconnect();
        } catch (const std::exception& error) {
            plainLog("[LiveKitService] 离开房间失败: %1", errorText(error));
        }
        releaseRoom();
    }
    // Cleared only after the room is left: until then a connect() returns at its first check
    // instead of joining over a leave in progress.
    m_isConnected = false;
    m_isConnecting = false;
    m_media->reset();
    m_isMicRequestPending = false;
    m_tip.reset();
    m_isReconnecting = false;
    m_chat.clear();
    m_requests.clear();
    m_requestNames.clear();
    m_requestAvatars.clear();
    m_approved.clear();
    notify();
}

void LiveKitService::dispose()
{
    // The flag is set before disconnect() starts, so the notify() at its end does nothing;
    // stopping the timer drops a publication already scheduled.
    if (std::exchange(m_disposed, true))
        return;
    m_notifier.stop();
    const Task<> leaving = disconnect();
    (void)leaving;
}

std::optional<Participant> LiveKitService::localParticipant() const
{
    return m_room ? std::optional(m_room->localParticipant()) : std::nullopt;
}

std::optional<Participant> LiveKitService::remoteParticipant(const QString& identity) const
{
    // An empty identity is refused, so it cannot match a participant that has none.
    if (!m_room || identity.isEmpty())
        return std::nullopt;
    for (const Participant& remote : m_room->remoteParticipants())
        if (remote.identity == identity)
            return remote;
    return std::nullopt;
}

void LiveKitService::rememberJoinedName(const Participant& participant)
{
    // The first name wins: someone who joined as "A", was renamed "B" and connects again as "B" is
    // still recorded as "A". Only the next connect() clears the record.
    if (!m_joinedNames.contains(participant.identity))
        m_joinedNames.insert(participant.identity, participant.name);
}

ParticipantInfo LiveKitService::participantInfo(const Participant& participant) const
{
    const auto joined = m_joinedNames.constFind(participant.identity);
    return ParticipantInfo::fromParticipant(
        participant, joined == m_joinedNames.cend() ? std::nullopt : std::optional<QString>(*joined));
}

QString LiveKitService::roleOf(const Participant& participant) const
{
    return m_roleMap.value(participant.identity, participantInfo(participant).role);
}

std::optional<QString> LiveKitService::getParticipantRole(const QString& identity) const
{
    const auto found = m_roleMap.constFind(identity);
    return found == m_roleMap.cend() ? std::nullopt : std::optional<QString>(*found);
}

std::optional<QString> LiveKitService::getPendingRequestName(const QString& identity) const
{
    const auto found = m_requestNames.constFind(identity);
    return found == m_requestNames.cend() ? std::nullopt : std::optional<QString>(*found);
}

std::optional<QString> LiveKitService::getPendingRequestAvatar(const QString& identity) const
{
    // Empty both for an unknown identity and for a request without an avatar.
    return m_requestAvatars.value(identity);
}

bool LiveKitService::isLocalHostOrAdmin() const
{
    if (m_isHost)
        return true;
    const std::optional<Participant> local = localParticipant();
    // The role map outranks m_localRole: with "admin" in m_localRole but "member" in the map, the
    // answer is false. Before there is a room, or without a map entry, m_localRole decides.
    return isManager(local ? m_roleMap.value(local->identity, m_localRole) : m_localRole);
}

// Reads the own role from metadata in two forms: a JSON object with a "role", or the bare word
// "host". Empty metadata, other bare text, JSON that is no object and an empty role leave the role
// as it is.
void LiveKitService::refreshLocalRole(const Participant& local)
{
    if (local.metadata.isEmpty())
        return;
    const Json metadata = Json::parse(local.metadata);
    if (!metadata.isPresent()) {
        if (local.metadata == u"host")
            m_localRole = "host";
        return;
    }
    if (!metadata.isObject())
        return;
    const QString role = metadata["role"].text();
    if (role.isEmpty())
        return;
    // Metadata may lag behind the signals, so it cannot raise a signalled "member" to "admin".
    // With no map entry, or with "admin" there, the metadata's role is taken.
    if (const auto entry = m_roleMap.constFind(local.identity);
        entry != m_roleMap.cend() && *entry != u"admin" && role == u"admin") {
        plainLog("[LiveKitService] 忽略旧 metadata 的 admin 覆盖，当前信令角色为: %1", *entry);
        return;
    }
    m_localRole = role;
}

QList<ConnectedMicUser> LiveKitService::connectedMicUsers() const
{
    QList<ConnectedMicUser> users = m_approved;
    if (!m_room)
        return users;
    for (const Participant& remote : m_room->remoteParticipants()) {
        const Publication* microphone = remote.publication(TrackSource::Microphone);
        // Approved speakers are in the list already and are not added twice: with A approved and
        // both A and B unmuted, the result is A, B.
        if (!microphone || microphone->muted ||
            std::ranges::find(users, remote.identity, &ConnectedMicUser::identity) != users.end())
            continue;
        const ParticipantInfo info = participantInfo(remote);
        users.append({remote.identity, info.name, info.avatarUrl});
    }
    return users;
}

void LiveKitService::applicationStateChanged(Qt::ApplicationState state)
{
    if (!m_observesLifecycle)
        return;
    const bool paused = state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden;
    // States in between, such as inactive, leave the video as it was.
    if (!paused && state != Qt::ApplicationActive)
        return;
    plainLog(paused ? "[LiveKitService] App 进入后台，优化远端视频" : "[LiveKitService] App 回到前台，恢复远端视频");
    m_inBackground = paused;
    pauseRemoteVideo();
}

void LiveKitService::setWindowMinimized(bool minimized)
{
    // Recorded even while no meeting is observed, so a later pauseRemoteVideo() takes it into
    // account.
    m_windowMinimized = minimized;
    if (m_observesLifecycle)
        pauseRemoteVideo();
}

void LiveKitService::pauseRemoteVideo()
{
    if (!m_room)
        return;
    // Either reason is enough: an application that becomes active while the window is still
    // minimised keeps the cameras paused. Screen shares stay enabled throughout, and audio is not
    // touched.
    const bool paused = m_inBackground || m_windowMinimized;
    for (const Participant& remote : m_room->remoteParticipants())
        for (const Publication& publication : remote.publications)
            if (publication.kind == TrackKind::Video)
                m_room->setPublicationEnabled(publication.sid,
                                              !paused || publication.source == TrackSource::ScreenShare);
}

// Cases that break end in the notify() at the bottom; those that return skip it.
void LiveKitService::onRoomEvent(const RoomEvent& event)
{
    Kind kind = event.kind;
    // A resumed link is told only as a change of the connection's state.
    if (kind == Kind::ConnectionStateChanged && event.state == ConnectionState::Reconnecting)
        kind = Kind::Reconnecting;
    else if (kind == Kind::ConnectionStateChanged && event.state == ConnectionState::Connected && m_isReconnecting)
        kind = Kind::Reconnected;
    switch (kind) {
    case Kind::Disconnected: onDisconnected(event.reason); return;
    case Kind::Reconnecting:
        // Set before the evaluation, which counts a reconnecting link as bad on our own side
        // whatever quality was last reported.
        m_isReconnecting = true;
        evaluateNetworkQuality(true);
        return;
    case Kind::Reconnected:
        plainLog("[LiveKitService] 房间重连成功");
        m_isConnected = true;
        m_isReconnecting = false;
        // A resume that became a rejoin brings the others' tracks again, under new sids.
        m_media->followRemoteAudio();
        evaluateNetworkQuality();
        break;
    case Kind::ParticipantConnected:
        if (const std::optional<Participant> joined = remoteParticipant(event.identity))
            rememberJoinedName(*joined);
        // A newcomer is sent the roles by a host or admin only; an empty map holds nothing to pass
        // on.
        if (isLocalHostOrAdmin() && !m_roleMap.isEmpty() && m_room)
            sendSyncRoles(event.identity);
        break;
    case Kind::ParticipantDisconnected:
        // The name it joined with stays: coming back under a name given by a rename gives no role.
        m_approved.removeIf([&](const ConnectedMicUser& user) { return user.identity == event.identity; });
        m_media->followRemoteAudio();
        evaluateNetworkQuality();
        break;
    case Kind::ActiveSpeakersChanged: break;
    case Kind::ParticipantNameChanged:
        plainLog("[LiveKitService] 参与者昵称变更: %1 -> %2", event.identity, event.text);
        break;
    case Kind::ParticipantMetadataChanged:
        // Only the own metadata changes m_localRole; for others the notify() below lets the
        // screens read their info again.
        if (const std::optional<Participant> local = localParticipant(); local && local->identity == event.identity)
            refreshLocalRole(*local);
        break;
    case Kind::DataReceived: handleDataReceived(event); return;
    case Kind::ConnectionQualityChanged: evaluateNetworkQuality(); return;
    case Kind::LocalTrackPublished:
    case Kind::LocalTrackUnpublished: m_media->localTrackChanged(event); break;
    default:
        if (const char* name = trackEventName(kind)) {
            plainLog("[LiveKitService] 轨道事件更新: %1", name);
            m_media->remoteTrackChanged(event);
            evaluateNetworkQuality();
            break;
        }
        return;
    }
    notify();
}

// The room ended without disconnect() having been called, which stops listening before it leaves.
// Removal, deletion and a second login set a text; for other reasons it stays empty, as connect()
// left it.
void LiveKitService::onDisconnected(DisconnectReason reason)
{
    QObject::disconnect(m_lifecycle);
    m_observesLifecycle = false;
    m_isConnected = false;
    releaseRoom();
    m_tip.reset();
    m_isReconnecting = false;
    switch (reason) {
    case DisconnectReason::ParticipantRemoved: m_disconnectReason = "您已被移出会议"; break;
    case DisconnectReason::RoomDeleted: m_disconnectReason = "会议已结束"; break;
    case DisconnectReason::DuplicateIdentity: m_disconnectReason = "您的账号已在其他设备加入会议"; break;
    default: break;
    }
    notify();
}

void LiveKitService::evaluateNetworkQuality(bool forceShow)
{
    if (!m_room || !m_isConnected) {
        if (m_tip.text()) {
            m_tip.reset();
            notify();
        }
        return;
    }
    const bool ownBad = m_isReconnecting || isBad(m_room->localParticipant().quality);
    // Kept in a local list because the iterators found below point into it.
    const QList<Participant> remotes = m_room->remoteParticipants();
    const auto showing = [&](TrackSource source) {
        return std::ranges::find_if(remotes, [source](const Participant& remote) {
            const Publication* publication = remote.publication(source);
            return publication && !publication->muted;
        });
    };
    // One remote stands for the other side: the first with an unmuted screen share, else the first
    // with an unmuted camera. If B shares a screen with good quality while A's camera is poor, the
    // other side counts as good; with nobody showing anything it is never bad.
    auto focused = showing(TrackSource::ScreenShare);
    if (focused == remotes.end())
        focused = showing(TrackSource::Camera);
    const bool otherBad = focused != remotes.end() && isBad(focused->quality);
    m_tip.evaluate(ownBad, otherBad, forceShow, m_monotonic.elapsed());
}

} // namespace ondrel
