#include "features/meeting/session/livekit_service.h"

#include "core/common/json.h"
#include "core/common/log.h"
#include "core/common/window_scoped.h"
#include "core/platform/permission_util.h"
#include "features/meeting/session/local_media.h"
#include "features/meeting/widgets/desktop_source_picker.h"
#include "services/meeting/system_pip_service.h"
#include "shared/widgets/toast_util.h"

#include <QGuiApplication>

namespace ondrel {

using namespace livekit;
using Kind = RoomEvent::Kind;

namespace {

constexpr auto frameMs = 16;

bool isBad(ConnectionQuality quality)
{
    return quality == ConnectionQuality::Poor || quality == ConnectionQuality::Lost;
}

bool isManager(const QString& role)
{
    return role == u"host" || role == u"admin";
}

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

/// The remote tracks that play: picked by source everywhere, as the subscription picks them.
bool isAudio(TrackSource source)
{
    return source == TrackSource::Microphone || source == TrackSource::ScreenShareAudio;
}

} // namespace

LiveKitService::LiveKitService(QObject& window)
    : m_connect([](QObject* owner, QString url, QString token, RoomOptions options) {
          return Client::instance().connect(owner, std::move(url), std::move(token), options);
      }),
      m_pickSource(pickDesktopSource)
{
    m_monotonic.start();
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
    const qint64 since = m_sinceNotified.isValid() ? m_sinceNotified.elapsed() : frameMs;
    m_notifier.once(std::chrono::milliseconds(std::max<qint64>(0, frameMs - since)));
}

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
    m_isSpeakerMuted = false;
    m_joinedNames.clear();
    m_isConnecting = true;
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
        m_media = new LocalMedia(*room);
        m_media->setParent(this);
        m_media->lost.listen(this, [this](TrackSource source) { deviceLost(source); });
        room->events.listen(this, [this](const RoomEvent& event) { onRoomEvent(event); });
        const Participant local = room->localParticipant();
        rememberJoinedName(local);
        for (const Participant& remote : room->remoteParticipants())
            rememberJoinedName(remote);
        m_isConnected = true;
        m_isConnecting = false;
        refreshLocalRole(local);
        if (!isHost && !isManager(m_localRole)) {
            m_isMicEnabled = false;
        } else {
            try {
                co_await m_media->setMicrophone(true);
                m_isMicEnabled = true;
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
    for (const auto& [sid, sound] : m_sounds)
        deleteNow(sound.second);
    m_sounds.clear();
    if (m_room)
        m_room->events.forget(this);
    // Ending the media lets their devices go.
    if (LocalMedia* media = std::exchange(m_media, nullptr))
        ondrel::dispose(media);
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
        m_room->events.forget(this);
        // The client ends the rooms that are left when the process ends, this one too.
        const QPointer<Room> room = m_room;
        if (m_media)
            co_await m_media->release();
        try {
            if (room)
                co_await room->disconnect();
        } catch (const std::exception& error) {
            plainLog("[LiveKitService] 离开房间失败: %1", errorText(error));
        }
        releaseRoom();
    }
    m_isConnected = false;
    m_isConnecting = false;
    m_isMicEnabled = false;
    m_isCameraEnabled = false;
    m_isScreenSharing = false;
    m_isSpeakerMuted = false;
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
    if (!m_room || identity.isEmpty())
        return std::nullopt;
    for (const Participant& remote : m_room->remoteParticipants())
        if (remote.identity == identity)
            return remote;
    return std::nullopt;
}

void LiveKitService::rememberJoinedName(const Participant& participant)
{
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
    return m_requestAvatars.value(identity);
}

bool LiveKitService::isLocalHostOrAdmin() const
{
    if (m_isHost)
        return true;
    const std::optional<Participant> local = localParticipant();
    return isManager(local ? m_roleMap.value(local->identity, m_localRole) : m_localRole);
}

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
        if (!microphone || microphone->muted ||
            std::ranges::find(users, remote.identity, &ConnectedMicUser::identity) != users.end())
            continue;
        const ParticipantInfo info = participantInfo(remote);
        users.append({remote.identity, info.name, info.avatarUrl});
    }
    return users;
}

double LiveKitService::audioLevelOf(const QString& identity) const
{
    double level = 0;
    for (const auto& [sid, sound] : m_sounds)
        if (sound.first == identity && sound.second)
            level = std::max(level, sound.second->level());
    return level;
}

VideoFrames* LiveKitService::watchLocalCamera(QObject* owner, QSize size) const
{
    LocalTrack* track = m_media ? m_media->cameraTrack() : nullptr;
    return track ? Client::instance().watchLocalVideo(owner, track, size) : nullptr;
}

Task<> LiveKitService::toggleMic()
{
    if (!m_media)
        co_return;
    const bool on = !m_isMicEnabled;
    try {
        co_await m_media->setMicrophone(on);
        m_isMicEnabled = on;
    } catch (const std::exception& error) {
        plainLog("[LiveKitService] 切换麦克风失败: %1", errorText(error));
    }
    notify();
}

Task<> LiveKitService::toggleCamera()
{
    if (!m_media)
        co_return;
    const bool on = !m_isCameraEnabled;
    co_await m_media->setCamera(on);
    m_isCameraEnabled = on;
    notify();
}

void LiveKitService::toggleSpeakerMute()
{
    m_isSpeakerMuted = !m_isSpeakerMuted;
    if (m_room)
        for (const Participant& remote : m_room->remoteParticipants())
            for (const Publication& publication : remote.publications)
                if (isAudio(publication.source) && publication.subscribed) {
                    if (m_isSpeakerMuted)
                        stopHearing(publication.sid);
                    else
                        hearRemoteAudio(remote.identity, publication.sid);
                }
    notify();
}

void LiveKitService::hearRemoteAudio(const QString& identity, const QString& sid)
{
    if (!m_room)
        return;
    // Audio that arrives while the speaker is off stays silent.
    if (m_isSpeakerMuted) {
        stopHearing(sid);
        return;
    }
    m_room->setTrackEnabled(sid, true);
    if (m_sounds.contains(sid))
        return;
    if (RemoteAudio* audio = m_room->playAudio(this, sid))
        m_sounds[sid] = {identity, audio};
}

void LiveKitService::followRemoteAudio()
{
    QHash<QString, QString> present;
    if (m_room)
        for (const Participant& remote : m_room->remoteParticipants())
            for (const Publication& publication : remote.publications)
                if (isAudio(publication.source) && publication.subscribed)
                    present.insert(publication.sid, remote.identity);
    for (auto sound = m_sounds.begin(); sound != m_sounds.end();) {
        if (present.value(sound->first) == sound->second.first) {
            ++sound;
            continue;
        }
        deleteNow(sound->second.second);
        sound = m_sounds.erase(sound);
    }
    for (auto track = present.cbegin(); track != present.cend(); ++track)
        if (!m_sounds.contains(track.key()))
            hearRemoteAudio(track.value(), track.key());
}

void LiveKitService::stopHearing(const QString& sid)
{
    if (m_room)
        m_room->setTrackEnabled(sid, false);
    if (const auto found = m_sounds.find(sid); found != m_sounds.end()) {
        deleteNow(found->second.second);
        m_sounds.erase(found);
    }
}

Task<> LiveKitService::toggleScreenShare(QWidget* context)
{
    if (m_isScreenSharing)
        co_await disableScreenShare();
    else
        co_await enableScreenShare(context);
}

Task<> LiveKitService::enableScreenShare(QWidget* context)
{
    if (!m_media)
        co_return;
    if (m_isScreenSharing || m_isScreenShareStarting) {
        plainLog("[LiveKitService] 屏幕共享已在运行或启动中，忽略重复调用");
        co_return;
    }
    m_isScreenShareStarting = true;
    SystemPipService::setEnabled(false);
    notify();
    const auto giveUp = [this] {
        m_isScreenShareStarting = false;
        SystemPipService::setEnabled(true);
        notify();
    };
    try {
        if (!co_await PermissionUtil::isMacScreenRecordingAllowed()) {
            ToastUtil::show("屏幕录制权限未生效，请在系统设置中开启并彻底重启应用后再共享");
            giveUp();
            co_return;
        }
        const std::optional<DesktopSource> source = co_await m_pickSource(context);
        if (!source || !m_media) {
            giveUp();
            co_return;
        }
        // The share counts from the room's word that it is published.
        co_await m_media->startScreenShare(*source);
        m_isScreenShareStarting = false;
        notify();
    } catch (const std::exception& error) {
        plainLog("[LiveKitService] 屏幕共享失败: %1", errorText(error));
        // Nothing of it stays published, whatever the room said of it meanwhile.
        m_isScreenSharing = false;
        giveUp();
    }
}

Task<> LiveKitService::disableScreenShare()
{
    if (!m_media)
        co_return;
    try {
        co_await m_media->stopScreenShare();
    } catch (const std::exception& error) {
        // Its source is gone all the same, and its track muted: the share is off.
        plainLog("[LiveKitService] 关闭屏幕共享失败: %1", errorText(error));
    }
    m_isScreenSharing = false;
    m_isScreenShareStarting = false;
    SystemPipService::setEnabled(true);
    notify();
}

Task<> LiveKitService::deviceLost(TrackSource source)
{
    // As if "停止共享" was pressed: the camera shows again and the share's tip goes.
    if (source == TrackSource::ScreenShare)
        co_await disableScreenShare();
    if (source != TrackSource::Camera && source != TrackSource::Microphone)
        co_return;
    const bool isCamera = source == TrackSource::Camera;
    bool& isOn = isCamera ? m_isCameraEnabled : m_isMicEnabled;
    if (!isOn || !m_media)
        co_return;
    co_await succeeds(isCamera ? m_media->setCamera(false) : m_media->setMicrophone(false));
    isOn = false;
    notify();
}

void LiveKitService::applicationStateChanged(Qt::ApplicationState state)
{
    if (!m_observesLifecycle)
        return;
    const bool paused = state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden;
    if (!paused && state != Qt::ApplicationActive)
        return;
    plainLog(paused ? "[LiveKitService] App 进入后台，优化远端视频" : "[LiveKitService] App 回到前台，恢复远端视频");
    if (!m_room)
        return;
    for (const Participant& remote : m_room->remoteParticipants())
        for (const Publication& publication : remote.publications)
            if (publication.kind == TrackKind::Video)
                m_room->setPublicationEnabled(publication.sid,
                                              !paused || publication.source == TrackSource::ScreenShare);
}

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
        m_isReconnecting = true;
        evaluateNetworkQuality(true);
        return;
    case Kind::Reconnected:
        plainLog("[LiveKitService] 房间重连成功");
        m_isConnected = true;
        m_isReconnecting = false;
        // A resume that became a rejoin brings the others' tracks again, under new sids.
        followRemoteAudio();
        evaluateNetworkQuality();
        break;
    case Kind::ParticipantConnected:
        if (const std::optional<Participant> joined = remoteParticipant(event.identity))
            rememberJoinedName(*joined);
        if (isLocalHostOrAdmin() && !m_roleMap.isEmpty() && m_room)
            sendSyncRoles(event.identity);
        break;
    case Kind::ParticipantDisconnected:
        // The name it joined with stays: coming back under a name given by a rename gives no role.
        m_approved.removeIf([&](const ConnectedMicUser& user) { return user.identity == event.identity; });
        followRemoteAudio();
        evaluateNetworkQuality();
        break;
    case Kind::ActiveSpeakersChanged: break;
    case Kind::ParticipantNameChanged:
        plainLog("[LiveKitService] 参与者昵称变更: %1 -> %2", event.identity, event.text);
        break;
    case Kind::ParticipantMetadataChanged:
        if (const std::optional<Participant> local = localParticipant(); local && local->identity == event.identity)
            refreshLocalRole(*local);
        break;
    case Kind::DataReceived: handleDataReceived(event); return;
    case Kind::ConnectionQualityChanged: evaluateNetworkQuality(); return;
    case Kind::LocalTrackPublished:
        if (event.source == TrackSource::ScreenShare) {
            m_isScreenSharing = true;
            m_isScreenShareStarting = false;
            SystemPipService::setEnabled(false);
        }
        break;
    case Kind::LocalTrackUnpublished:
        if (event.source == TrackSource::ScreenShare) {
            m_isScreenSharing = false;
            m_isScreenShareStarting = false;
            SystemPipService::setEnabled(true);
        }
        break;
    default:
        if (const char* name = trackEventName(kind)) {
            plainLog("[LiveKitService] 轨道事件更新: %1", name);
            if (event.kind == Kind::TrackSubscribed && isAudio(event.source))
                hearRemoteAudio(event.identity, event.trackSid);
            else if ((event.kind == Kind::TrackUnsubscribed || event.kind == Kind::TrackUnpublished) &&
                     m_sounds.contains(event.trackSid))
                stopHearing(event.trackSid);
            evaluateNetworkQuality();
            break;
        }
        return;
    }
    notify();
}

void LiveKitService::onDisconnected(DisconnectReason reason)
{
    QObject::disconnect(m_lifecycle);
    m_observesLifecycle = false;
    m_isConnected = false;
    m_isMicEnabled = false;
    m_isCameraEnabled = false;
    m_isScreenSharing = false;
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
    const QList<Participant> remotes = m_room->remoteParticipants();
    const auto showing = [&](TrackSource source) {
        return std::ranges::find_if(remotes, [source](const Participant& remote) {
            const Publication* publication = remote.publication(source);
            return publication && !publication->muted;
        });
    };
    auto focused = showing(TrackSource::ScreenShare);
    if (focused == remotes.end())
        focused = showing(TrackSource::Camera);
    const bool otherBad = focused != remotes.end() && isBad(focused->quality);
    m_tip.evaluate(ownBad, otherBad, forceShow, m_monotonic.elapsed());
}

} // namespace ondrel
