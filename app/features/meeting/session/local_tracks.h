#pragma once

#include "core/common/state.h"
#include "core/common/task.h"
#include "core/media/livekit_client.h"
#include "core/platform/desktop_sources.h"

#include <memory>

namespace ondrel {

class PcmCapture;
class VideoCapture;

/// The local participant's microphone, camera and screen share in one room. A device opens only when its track is
/// switched on and is released when it goes off for good (`release`, and the camera and share when switched off). A
/// device that stops by itself while on (a shared window closed, a camera unplugged) is let go and told on `lost`.
class LocalTracks : public QObject {
public:
    explicit LocalTracks(livekit::Room& room);
    ~LocalTracks() override;

    /// The first switch-on records the microphone and publishes its track; later ones mute or unmute it, and record
    /// again after the microphone was lost.
    Task<> setMicrophone(bool on);
    /// On: the first camera, published or unmuted; off: muted, and the camera is let go.
    Task<> setCamera(bool on);
    /// Publishes the source's pictures as a screen share, with the desktop's sound when the system gives it. On a
    /// failure nothing of it is left published.
    Task<> startScreenShare(DesktopSource source);
    /// Unpublishes the share and lets its source go. Every step is taken though one fails; then the first failure is
    /// passed on, and the share is off all the same.
    Task<> stopScreenShare();
    bool isSharingScreen() const { return m_screen != nullptr; }
    /// The camera's track once it has been published; it stays while the camera is off (muted).
    livekit::LocalTrack* cameraTrack() const;

    /// Lets every device go; the tracks end with the room.
    Task<> release();

    /// A device that stopped by itself while it was on: the microphone, the camera or the screen share. Its capture
    /// is gone; the track is the owner's to switch off.
    Stream<livekit::TrackSource> lost;

private:
    template <class Source>
    struct Outlet;
    struct Microphone;
    struct Video;

    Task<std::unique_ptr<Video>> openVideo(QString elements, QSize size, int frameRate, bool isScreencast);
    /// Records into `microphone` while it lives; a capture that stops by itself is told.
    Task<> record(Microphone* microphone);
    /// Told once the event loop turns, so that whoever hears it may close the capture that failed.
    void tellLost(livekit::TrackSource source, const QString& reason);
    static Task<> closeVideo(std::unique_ptr<Video> video);
    static Task<> closeMicrophone(std::unique_ptr<Microphone> microphone);
    Task<> startSystemAudio();
    void stopSystemAudio();
    /// The capture broke: its track goes, the picture stays.
    Task<> dropSystemAudio();

    livekit::Room& m_room;
    std::unique_ptr<Microphone> m_microphone;
    std::unique_ptr<Video> m_camera;
    QString m_cameraSid;
    std::unique_ptr<Video> m_screen;
    /// Owns the system sound's source and track while the share carries it.
    QObject* m_systemSound = nullptr;
    QString m_systemSoundSid;
};

} // namespace ondrel
