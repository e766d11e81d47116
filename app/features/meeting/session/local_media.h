#pragma once

#include "core/common/task.h"
#include "core/media/livekit_client.h"
#include "core/platform/desktop_sources.h"

#include <QPointer>

#include <functional>
#include <map>

class QWidget;

namespace ondrel {

class LocalTracks;

/// The own switches of a meeting: the microphone, the camera, the screen share, and the speaker, which plays what the
/// others' microphones and shared screens send. They belong to the session and hold between rooms; the devices are
/// the room's (`LocalTracks`), opened when switched on, so nothing switches on without a room.
class LocalMedia : public QObject {
public:
    /// Asks the user for a screen or window to share over `context`; none when cancelled.
    using SourcePicker = std::function<Task<std::optional<DesktopSource>>(QWidget* context)>;

    /// `changed` is called after each change of what the getters say.
    LocalMedia(QObject* session, std::function<void()> changed);

    /// The devices and the sounds are `room`'s from now on.
    void attach(livekit::Room& room);
    /// Lets the room's devices and sounds go at once: the microphone, the camera and the share are off.
    void detach();
    /// Lets the devices go before the room is left; the tracks end with the room.
    Task<> release();
    /// Everything off and the speaker on, as a meeting begins or ends.
    void reset();

    /// Switches the microphone; fails as the device does. Nothing without a room.
    Task<> setMicrophone(bool on);
    Task<> toggleMic();
    /// Fails when the camera cannot be switched.
    Task<> toggleCamera();
    void toggleSpeakerMute();
    Task<> toggleScreenShare(QWidget* context);
    Task<> enableScreenShare(QWidget* context);
    Task<> disableScreenShare();

    bool isMicEnabled() const { return m_isMicEnabled; }
    bool isCameraEnabled() const { return m_isCameraEnabled; }
    bool isScreenSharing() const { return m_isScreenSharing; }
    bool isScreenShareStarting() const { return m_isScreenShareStarting; }
    bool isSpeakerMuted() const { return m_isSpeakerMuted; }

    /// What the own camera sends, decoded to fit `size`, for its preview; null while the camera has no track.
    livekit::VideoFrames* watchLocalCamera(QObject* owner, QSize size) const;
    /// The sound of a remote participant's microphone as it plays here, 0 to 1; 0 while the speaker is muted.
    double audioLevelOf(const QString& identity) const;

    /// The dialog of the screens and windows unless replaced.
    void setSourcePicker(SourcePicker picker) { m_pickSource = std::move(picker); }

    // What the room tells of the tracks.
    /// A local track was published or unpublished: the share counts from the room's word.
    void localTrackChanged(const livekit::RoomEvent& event);
    /// A remote track was subscribed, unsubscribed or unpublished.
    void remoteTrackChanged(const livekit::RoomEvent& event);
    /// Plays each subscribed remote audio track once, and nothing of the tracks that have gone.
    void followRemoteAudio();

    /// The others' sound cannot be played while the meeting goes on: what the user is told, once a meeting.
    Stream<QString> speakerFailed;

private:
    void hearRemoteAudio(const QString& identity, const QString& sid);
    void stopHearing(const QString& sid);
    /// A device that stopped by itself: switched off as the user would.
    Task<> deviceLost(livekit::TrackSource source);

    std::function<void()> m_changed;
    /// The client may end it first, as the process ends.
    QPointer<livekit::Room> m_room;
    /// The room's devices, a child; they end by `dispose`.
    LocalTracks* m_tracks = nullptr;
    bool m_isMicEnabled = false;
    bool m_isCameraEnabled = false;
    bool m_isScreenSharing = false;
    bool m_isScreenShareStarting = false;
    bool m_isSpeakerMuted = false;
    bool m_toldSpeakerFailure = false;
    /// What plays of each remote audio track, by sid, with its participant's identity.
    std::map<QString, std::pair<QString, livekit::RemoteAudio*>> m_sounds;
    SourcePicker m_pickSource;
};

} // namespace ondrel
