/*
 * Keeps the on/off state of the user's microphone, camera, screen share and speaker, and plays the
 * remote audio tracks. Switching goes through LocalTracks, which exists only between attach() and
 * detach(), so the device methods check for it and check again where it may have gone during a
 * wait. Microphone and camera flags change once the device call returns, while the sharing flag
 * turns on only through the room's event in localTrackChanged(). Remote audio arrives by single
 * events or by a full comparison with the room, and both ways end in the same map of sounds, keyed
 * by track sid.
 */
#include "features/meeting/session/local_media.h"

#include "core/common/log.h"
#include "core/platform/permission_util.h"
#include "features/meeting/session/local_tracks.h"
#include "features/meeting/widgets/desktop_source_picker.h"
#include "services/meeting/system_pip_service.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

using namespace livekit;

namespace {

/// The remote tracks that play: picked by source everywhere, as the subscription picks them.
bool isAudio(TrackSource source)
{
    return source == TrackSource::Microphone || source == TrackSource::ScreenShareAudio;
}

} // namespace

LocalMedia::LocalMedia(QObject* session, std::function<void()> changed)
    : QObject(session), m_changed(std::move(changed)), m_pickSource(pickDesktopSource)
{}

void LocalMedia::attach(Room& room)
{
    // Replaces the pointers without ending what they held, so detach() has to come before a second
    // attach().
    m_room = &room;
    m_tracks = new LocalTracks(room);
    m_tracks->setParent(this);
    m_tracks->lost.listen(this, [this](TrackSource source) { deviceLost(source); });
}

void LocalMedia::detach()
{
    for (const auto& [sid, sound] : m_sounds)
        deleteNow(sound.second);
    m_sounds.clear();
    // Ending the tracks lets their devices go.
    if (LocalTracks* tracks = std::exchange(m_tracks, nullptr))
        ondrel::dispose(tracks);
    m_room = nullptr;
    m_isMicEnabled = false;
    m_isCameraEnabled = false;
    m_isScreenSharing = false;
}

Task<> LocalMedia::release()
{
    if (m_tracks)
        co_await m_tracks->release();
}

void LocalMedia::reset()
{
    // Touches flags only and closes no device; that is the work of release() and detach().
    // Clearing m_toldSpeakerFailure lets the next meeting report a speaker failure again.
    m_isMicEnabled = false;
    m_isCameraEnabled = false;
    m_isScreenSharing = false;
    m_isSpeakerMuted = false;
    m_toldSpeakerFailure = false;
}

VideoFrames* LocalMedia::watchLocalCamera(QObject* owner, QSize size) const
{
    // A camera that was switched off keeps its track, muted, so this can return frames' reader
    // even while m_isCameraEnabled is false.
    LocalTrack* track = m_tracks ? m_tracks->cameraTrack() : nullptr;
    return track ? Client::instance().watchLocalVideo(owner, track, size) : nullptr;
}

double LocalMedia::audioLevelOf(const QString& identity) const
{
    double level = 0;
    // One person can have two sounds here, microphone and shared screen, and the louder counts:
    // 0.2 and 0.6 give 0.6.
    for (const auto& [sid, sound] : m_sounds)
        if (sound.first == identity && sound.second)
            level = std::max(level, sound.second->level());
    return level;
}

Task<> LocalMedia::setMicrophone(bool on)
{
    if (!m_tracks)
        co_return;
    co_await m_tracks->setMicrophone(on);
    // Reached only when the device call did not throw, so after a failure the flag still tells the
    // earlier state. toggleMic() catches that error and logs it; other callers must handle it
    // themselves.
    m_isMicEnabled = on;
    m_changed();
}

Task<> LocalMedia::toggleMic()
{
    try {
        co_await setMicrophone(!m_isMicEnabled);
    } catch (const std::exception& error) {
        plainLog("[LiveKitService] 切换麦克风失败: %1", errorText(error));
        m_changed();
    }
}

Task<> LocalMedia::toggleCamera()
{
    if (!m_tracks)
        co_return;
    const bool on = !m_isCameraEnabled;
    co_await m_tracks->setCamera(on);
    m_isCameraEnabled = on;
    m_changed();
}

void LocalMedia::toggleSpeakerMute()
{
    // Flipped before the loop because hearRemoteAudio() reads it: with the old value still set,
    // unmuting would silence each track again.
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
    m_changed();
}

void LocalMedia::hearRemoteAudio(const QString& identity, const QString& sid)
{
    if (!m_room)
        return;
    // Audio that arrives while the speaker is off stays silent.
    if (m_isSpeakerMuted) {
        stopHearing(sid);
        return;
    }
    // Comes before the check for an existing sound, so a repeated call enables the track again
    // without creating a second player.
    m_room->setTrackEnabled(sid, true);
    if (m_sounds.contains(sid))
        return;
    if (RemoteAudio* audio = m_room->playAudio(this, sid)) {
        audio->speakerFailed.listen(this, [this](const QString& reason) {
            // The exchange lets only the first failure through: three tracks failing in a row
            // publish one message until reset().
            if (!std::exchange(m_toldSpeakerFailure, true))
                speakerFailed.publish(reason);
        });
        m_sounds[sid] = {identity, audio};
    }
}

void LocalMedia::followRemoteAudio()
{
    QHash<QString, QString> present;
    if (m_room)
        for (const Participant& remote : m_room->remoteParticipants())
            for (const Publication& publication : remote.publications)
                if (isAudio(publication.source) && publication.subscribed)
                    present.insert(publication.sid, remote.identity);
    for (auto sound = m_sounds.begin(); sound != m_sounds.end();) {
        // A sid that is gone yields an empty string, which differs from its participant's
        // identity, so its sound is deleted. A sid now listed under another identity is dropped as
        // well, and the second loop starts it anew.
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

void LocalMedia::stopHearing(const QString& sid)
{
    if (m_room)
        m_room->setTrackEnabled(sid, false);
    if (const auto found = m_sounds.find(sid); found != m_sounds.end()) {
        deleteNow(found->second.second);
        m_sounds.erase(found);
    }
}

Task<> LocalMedia::toggleScreenShare(QWidget* context)
{
    if (m_isScreenSharing)
        co_await disableScreenShare();
    else
        co_await enableScreenShare(context);
}

Task<> LocalMedia::enableScreenShare(QWidget* context)
{
    if (!m_tracks)
        co_return;
    if (m_isScreenSharing || m_isScreenShareStarting) {
        plainLog("[LiveKitService] 屏幕共享已在运行或启动中，忽略重复调用");
        co_return;
    }
    // Set before the first wait, so a second call made while the permission check or the picker is
    // still open is turned away. Each way out of the start has to clear it, which giveUp does
    // together with turning SystemPipService back on.
    m_isScreenShareStarting = true;
    SystemPipService::setEnabled(false);
    m_changed();
    const auto giveUp = [this] {
        m_isScreenShareStarting = false;
        SystemPipService::setEnabled(true);
        m_changed();
    };
    try {
        if (!co_await PermissionUtil::isMacScreenRecordingAllowed()) {
            ToastUtil::show("屏幕录制权限未生效，请在系统设置中开启并彻底重启应用后再共享");
            giveUp();
            co_return;
        }
        const std::optional<DesktopSource> source = co_await m_pickSource(context);
        // The picker may stay open for long, and detach() can run meanwhile; the tracks checked at
        // the top may be gone by now.
        if (!source || !m_tracks) {
            giveUp();
            co_return;
        }
        // The share counts from the room's word that it is published.
        co_await m_tracks->startScreenShare(*source);
        m_isScreenShareStarting = false;
        m_changed();
    } catch (const std::exception& error) {
        plainLog("[LiveKitService] 屏幕共享失败: %1", errorText(error));
        // Nothing of it stays published, whatever the room said of it meanwhile.
        m_isScreenSharing = false;
        giveUp();
    }
}

Task<> LocalMedia::disableScreenShare()
{
    if (!m_tracks)
        co_return;
    try {
        co_await m_tracks->stopScreenShare();
    } catch (const std::exception& error) {
        // Its source is gone all the same, and its track muted: the share is off.
        plainLog("[LiveKitService] 关闭屏幕共享失败: %1", errorText(error));
    }
    m_isScreenSharing = false;
    m_isScreenShareStarting = false;
    SystemPipService::setEnabled(true);
    m_changed();
}

Task<> LocalMedia::deviceLost(TrackSource source)
{
    // As if "停止共享" was pressed: the camera shows again and the share's tip goes.
    if (source == TrackSource::ScreenShare)
        co_await disableScreenShare();
    if (source != TrackSource::Camera && source != TrackSource::Microphone)
        co_return;
    const bool isCamera = source == TrackSource::Camera;
    bool& isOn = isCamera ? m_isCameraEnabled : m_isMicEnabled;
    if (!isOn || !m_tracks)
        co_return;
    // For a microphone, LocalTracks has already muted the track and closed the capture before
    // reporting the loss, so this only mutes again. For a camera, this is the call that mutes and
    // closes it.
    co_await succeeds(isCamera ? m_tracks->setCamera(false) : m_tracks->setMicrophone(false));
    isOn = false;
    m_changed();
}

void LocalMedia::localTrackChanged(const RoomEvent& event)
{
    if (event.source != TrackSource::ScreenShare)
        return;
    // Both kinds of event pass here: published gives true, anything else false. SystemPipService
    // is kept the opposite of the share.
    m_isScreenSharing = event.kind == RoomEvent::Kind::LocalTrackPublished;
    m_isScreenShareStarting = false;
    SystemPipService::setEnabled(!m_isScreenSharing);
}

void LocalMedia::remoteTrackChanged(const RoomEvent& event)
{
    using Kind = RoomEvent::Kind;
    // The end of a track is recognised by its sid alone. If both unsubscribed and unpublished
    // arrive for one track, the second finds no sound and does nothing.
    if (event.kind == Kind::TrackSubscribed && isAudio(event.source))
        hearRemoteAudio(event.identity, event.trackSid);
    else if ((event.kind == Kind::TrackUnsubscribed || event.kind == Kind::TrackUnpublished) &&
             m_sounds.contains(event.trackSid))
        stopHearing(event.trackSid);
}

} // namespace ondrel
