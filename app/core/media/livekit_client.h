#pragma once

#include "core/common/state.h"
#include "core/common/task.h"

#include <QImage>

namespace ondrel::livekit {

// The meetings' client for the LiveKit media server: LiveKit's own native library, opened at the first call. Its
// implementation lives in a module of its own (modules/livekit), together with the library's protobuf messages, so
// that neither costs start-up anything. Everything here speaks Qt types and runs on the UI thread unless told
// otherwise. Each room, source, track and stream is a QObject made for an owner and ends with it; ending releases
// what the library holds for it.

enum class TrackKind { Unknown, Audio, Video };
enum class TrackSource { Unknown, Camera, Microphone, ScreenShare, ScreenShareAudio };
/// In the library's order.
enum class ConnectionQuality { Poor, Good, Excellent, Lost };
enum class ConnectionState { Disconnected, Connected, Reconnecting };
/// In the library's order; `ParticipantRemoved`, `RoomDeleted` and `DuplicateIdentity` are the ones a meeting shows.
enum class DisconnectReason {
    Unknown,
    ClientInitiated,
    DuplicateIdentity,
    ServerShutdown,
    ParticipantRemoved,
    RoomDeleted,
    StateMismatch,
    JoinFailure,
    Migration,
    SignalClose,
    RoomClosed,
    UserUnavailable,
    UserRejected,
    SipTrunkFailure,
    ConnectionTimeout,
    MediaFailure,
    AgentError,
};
enum class VideoCodec { VP8, H264, AV1, VP9, H265 };

struct Publication {
    QString sid;
    QString name;
    TrackKind kind = TrackKind::Unknown;
    TrackSource source = TrackSource::Unknown;
    bool muted = false;
    /// Its track has arrived (a remote one) or is ours (a local one).
    bool subscribed = false;
    QSize dimensions;
};

struct Participant {
    QString sid;
    QString identity;
    QString name;
    QString metadata;
    /// As the server last reported it; good until it does.
    ConnectionQuality quality = ConnectionQuality::Good;
    /// In the order they were published.
    QList<Publication> publications;

    const Publication* publication(TrackSource source) const;
    const Publication* publicationBySid(const QString& sid) const;
};

struct RoomOptions {
    bool autoSubscribe = true;
    bool adaptiveStream = true;
    bool dynacast = true;
    std::chrono::milliseconds connectTimeout = std::chrono::seconds(15);
};

struct PublishOptions {
    TrackSource source = TrackSource::Camera;
    VideoCodec codec = VideoCodec::VP8;
    /// Zero leaves it to the library.
    quint64 maxBitrate = 0;
    double maxFramerate = 0;
    bool simulcast = true;
    bool dtx = true;
    bool red = true;
};

struct RoomEvent {
    enum class Kind {
        ParticipantConnected,
        ParticipantDisconnected,
        TrackPublished,
        TrackUnpublished,
        TrackSubscribed,
        TrackUnsubscribed,
        TrackMuted,
        TrackUnmuted,
        LocalTrackPublished,
        LocalTrackUnpublished,
        DataReceived,
        ConnectionQualityChanged,
        ConnectionStateChanged,
        Reconnecting,
        Reconnected,
        Disconnected,
        ParticipantNameChanged,
        ParticipantMetadataChanged,
        ActiveSpeakersChanged,
    };

    Kind kind;
    /// The participant concerned, or the sender of data; empty for the room's own events and for data the server sent.
    QString identity;
    /// The publication concerned.
    QString trackSid;
    TrackSource source = TrackSource::Unknown;
    /// A data packet's payload and topic.
    QByteArray data;
    QString topic;
    /// The new name or metadata.
    QString text;
    ConnectionQuality quality = ConnectionQuality::Good;
    ConnectionState state = ConnectionState::Connected;
    DisconnectReason reason = DisconnectReason::Unknown;
    QStringList speakers;
};

/// The raw pictures of a local video track. `push` may be called from any thread.
class VideoSource : public QObject {
public:
    /// Any format; RGB32, ARGB32 and RGBA8888 go in without a copy.
    virtual void push(const QImage& picture) = 0;
};

/// The raw sound of a local audio track: signed 16-bit samples, interleaved, at the rate and channels it was made for.
/// `push` may be called from any thread; the library buffers a little and drops what comes faster than real time.
class AudioSource : public QObject {
public:
    virtual int sampleRate() const = 0;
    virtual int channels() const = 0;
    virtual void push(const QByteArray& samples) = 0;
};

/// A local track made from a source. It can be published in one room at a time.
class LocalTrack : public QObject {
public:
    virtual TrackKind kind() const = 0;
    virtual QString sid() const = 0;
    /// Sends silence or black and tells the others that it is muted.
    virtual void setMuted(bool muted) = 0;
    virtual bool isMuted() const = 0;
};

/// The pictures of a video track, decoded and scaled off the UI thread. While the UI thread is busy only the newest
/// picture waits.
class VideoFrames : public QObject {
public:
    /// The largest size that the pictures fit into, keeping their shape; an empty size gives them as they come.
    virtual void setSize(QSize size) = 0;
    Stream<QImage> frames;
    Stream<> ended;
};

/// The sound of a remote audio track, played to the speaker (MediaDevices::speaker) while this lives.
class RemoteAudio : public QObject {
public:
    /// The audio level of the newest piece, 0 to 1, for measuring what arrives.
    virtual double level() const = 0;

    /// The speaker did not start or stopped, in the user's words; the sound is still received and measured.
    Stream<QString> speakerFailed;
};

class Room : public QObject {
public:
    virtual QString name() const = 0;
    virtual Participant localParticipant() const = 0;
    /// In the order the room learned of them.
    virtual QList<Participant> remoteParticipants() const = 0;
    virtual ConnectionState connectionState() const = 0;

    /// Leaves the room; done when it is left. The room tells no more events.
    virtual Task<> disconnect() = 0;

    /// Always reliable; to everyone when `identities` is empty. Fails with the library's text.
    virtual Task<> publishData(QByteArray data, QStringList identities = {}, QString topic = {}) = 0;

    /// Gives the publication's sid. Fails with the library's text.
    virtual Task<QString> publishTrack(LocalTrack* track, PublishOptions options) = 0;
    /// Also stops the track from sending.
    virtual Task<> unpublishTrack(QString sid) = 0;

    /// Starts or stops receiving a remote publication (a camera that is not shown).
    virtual void setPublicationEnabled(const QString& sid, bool enabled) = 0;
    /// Silences a remote track here only, as the speaker's mute does; it keeps arriving.
    virtual void setTrackEnabled(const QString& sid, bool enabled) = 0;

    /// The pictures of a subscribed remote video publication; null when it has no track yet.
    virtual VideoFrames* watchVideo(QObject* owner, const QString& sid, QSize size) = 0;
    /// Plays a subscribed remote audio publication; null when it has no track yet.
    virtual RemoteAudio* playAudio(QObject* owner, const QString& sid) = 0;

    /// Every event, after the participants above have taken it in.
    Stream<RoomEvent> events;
};

class Client : public QObject {
public:
    /// Opens the library the first time; throws `Error` when it cannot be loaded. It is disposed of with the other
    /// process-wide objects: a room still open is left then, and stays disconnected until its owner ends it; what the
    /// sources, tracks and streams that are left hold is only forgotten.
    static Client& instance();

    /// Joins a room; the room belongs to `owner`. Fails with the library's text, as when the server refuses the token.
    virtual Task<Room*> connect(QObject* owner, QString url, QString token, RoomOptions options) = 0;

    virtual VideoSource* createVideoSource(QObject* owner, QSize size, bool isScreencast) = 0;
    virtual AudioSource* createAudioSource(QObject* owner, int sampleRate, int channels) = 0;
    virtual LocalTrack* createVideoTrack(QObject* owner, const QString& name, VideoSource* source) = 0;
    virtual LocalTrack* createAudioTrack(QObject* owner, const QString& name, AudioSource* source) = 0;
    /// What a local video track sends, as the others receive it before encoding: a preview.
    virtual VideoFrames* watchLocalVideo(QObject* owner, LocalTrack* track, QSize size) = 0;

    /// The handles that the library holds for us; for tests that look for leaks.
    virtual int openHandles() const = 0;
    /// The drops that the library refused, of handles that it did not know (any more); for the same tests.
    virtual int refusedDrops() const = 0;
};

} // namespace ondrel::livekit
