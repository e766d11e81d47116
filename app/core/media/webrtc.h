#pragma once

#include "core/common/json.h"
#include "core/common/owned.h"
#include "core/common/state.h"
#include "core/common/task.h"

#include <QHash>
#include <QImage>

#include <atomic>

// The calls' WebRTC stack: GStreamer's webrtcbin, Opus and VP8, one webrtcbin per peer connection. It has no widgets
// and no account, so a test can run further parties beside the application. Every call is made on the UI thread and
// none blocks; what GStreamer reports arrives through the event loop. Failures are `Error`s.

namespace ondrel {

/// Sound and pictures of one party: the local capture, or what a peer connection receives.
class MediaStream : public QObject {
public:
    ~MediaStream() override;

    bool hasAudio() const { return m_hasAudio; }
    bool hasVideo() const { return m_hasVideo; }

    /// The newest picture, upright with square pixels; null before the first.
    const QImage& frame() const { return m_frame; }
    /// Frames over twice the largest size asked for (in device pixels) are scaled on the streaming thread to cover
    /// it; others are left for the view to filter as it draws them. An empty size withdraws the wish of `owner`.
    void requestFrameSize(const QObject* owner, QSize size);

    /// Each new picture, while the UI thread keeps up; when it is busy only the newest waits.
    Stream<QImage> frames;
    /// A device or the connection has failed; the text says which.
    Stream<QString> failed;

    /// What arrived, for the log and for tests: decoded pictures, and the mean energy of the last second of sound
    /// (0 for silence or a disabled track).
    int framesDecoded() const { return m_framesDecoded; }
    double audioEnergy() const { return m_audioEnergy; }

protected:
    MediaStream();
    /// For the subclasses, on the UI thread.
    void showFrame(const QImage& frame);
    void setAudioEnergy(double energy) { m_audioEnergy = energy; }
    QSize wantedFrameSize() const;
    /// Scales a picture over twice `wantedFrameSize()` to cover it; for the streaming thread, and safe after the
    /// stream.
    std::function<QImage(const QImage&)> scaler() const;

    bool m_hasAudio = false;
    bool m_hasVideo = false;

private:
    QImage m_frame;
    int m_framesDecoded = 0;
    double m_audioEnergy = 0;
    QHash<const QObject*, QSize> m_wantedSizes;
    std::shared_ptr<std::atomic<QSize>> m_scaledSize;
};

/// What a video view shows: a stream set as its source, or nothing. It belongs to the call view that made it; the call
/// overlay only points at it.
class VideoRenderer : public QObject {
public:
    VideoRenderer();
    ~VideoRenderer() override;

    void setSource(std::shared_ptr<MediaStream> stream);
    void clearSource() { setSource(nullptr); }
    const std::shared_ptr<MediaStream>& source() const { return m_source; }
    bool hasSource() const { return m_source != nullptr; }
    /// The source's newest picture; null without one.
    QImage frame() const;

    /// A new picture, or another source.
    Stream<> changed;

private:
    std::shared_ptr<MediaStream> m_source;
};

/// The microphone and, for video, a camera of `MediaDevices`, captured once for every connection that sends them.
class LocalMediaStream : public MediaStream {
public:
    /// Whether the devices that `constraints` asks for exist and may be used (`PermissionUtil`), without opening any.
    /// Fails with an `Error` that names what is missing or refused.
    static Task<> checkAvailable(Json constraints);

    /// Opens the devices for a WebRTC constraints map: {"audio": true or {...}, "video": false or {"facingMode":
    /// "user"/"environment", "mandatory": {"minWidth", "minHeight", "minFrameRate"}}}; the sizes are the least that
    /// is captured. Fails with `Error` when a device is missing, refused or does not start.
    static Task<std::shared_ptr<LocalMediaStream>> getUserMedia(Json constraints);
    ~LocalMediaStream() override;

    /// A disabled track sends silence or black frames; the connection stays.
    void setAudioEnabled(bool enabled);
    bool isAudioEnabled() const;
    void setVideoEnabled(bool enabled);
    bool isVideoEnabled() const;

    /// Moves the video track to the next camera of `MediaDevices::cameras()`. Fails with only one camera.
    Task<> switchCamera();

    /// Stops every track and releases the devices; done once they are released. Afterwards nothing is sent.
    Task<> stop();
    bool isStopped() const;

private:
    class Capture;
    friend class RtcPeerConnection;

    LocalMediaStream();
    /// Opens `m_capture->camera`; the camera before is released once the new one delivers.
    Task<> openCamera();

    std::shared_ptr<Capture> m_capture;
};

/// A data channel that the other side of a connection opened. What is sent goes in order on the pipeline's thread;
/// the channel ends with the connection, or before.
class RtcDataChannel : public QObject {
public:
    ~RtcDataChannel() override;

    const QString& label() const { return m_label; }
    bool isOpen() const { return m_state == "open"; }
    /// "connecting", "open", "closing" or "closed".
    const QString& state() const { return m_state; }

    /// A text or a binary message; dropped unless the channel is open. The bytes are handed over as they are.
    void send(const QString& text);
    void send(const QByteArray& bytes);
    void close();

    /// Each change of `state`.
    Stream<QString> stateChanged;

private:
    class Link;
    friend class RtcPeerConnection;

    RtcDataChannel(QString label, std::shared_ptr<Link> link);
    void setState(const QString& state);

    QString m_label;
    QString m_state = "connecting";
    std::shared_ptr<Link> m_link;
};

/// One WebRTC peer connection: the standard offer, answer, description and candidate steps, and the media of the
/// other side. Descriptions are {"sdp", "type"}, candidates {"candidate", "sdpMid", "sdpMLineIndex"}.
class RtcPeerConnection : public QObject {
public:
    /// Checks once that every GStreamer element a call needs is installed (webrtcbin, nicesrc and nicesink, the
    /// Opus and VP8 elements); throws `Error` naming the first missing one.
    static Task<> checkElements();

    /// `configuration` is {"iceServers": [{"urls": [...], "username", "credential"}], "sdpSemantics":
    /// "unified-plan"}: the STUN and TURN addresses of webrtcbin, user name and credential percent-escaped and never
    /// logged. The setting ONDREL_ICE_ADDRESSES (addresses joined by ",") limits the local candidates to those.
    static Task<Owned<RtcPeerConnection>> create(Json configuration);
    ~RtcPeerConnection() override;

    /// Sends the stream's tracks, sound first, once this side's description is set. One capture may feed several
    /// connections; a connection takes one stream, and a second call does nothing.
    void addStream(const std::shared_ptr<LocalMediaStream>& stream);

    Task<Json> createOffer();
    /// Answers with Opus and VP8 whatever else the offer proposes.
    Task<Json> createAnswer();
    Task<> setLocalDescription(Json description);
    /// Fails for a malformed description or one that the state refuses, and nothing changes. An offer that crosses
    /// this side's own unanswered offer is taken, dropping the own one, on one of the two sides only: the side whose
    /// offer has the smaller session id. The other refuses it and waits for the answer to its own.
    Task<> setRemoteDescription(Json description);
    bool hasRemoteDescription() const;
    /// This side's description as it stands, with the candidates gathered so far; empty before it is set.
    Task<Json> localDescription();
    /// A candidate that names only its "sdpMid" is given the m-line of that mid. Fails for a malformed candidate or an
    /// m-line the session does not have. Before the remote description the candidate is held, and the task ends once
    /// it has been added.
    Task<> addCandidate(Json candidate);

    /// Stops the connection and its media, publishes "closed", and is done when the pipeline has stopped. Every step
    /// after it fails.
    Task<> close();

    /// Each local candidate as it is gathered.
    Stream<Json> iceCandidate;
    /// A track has arrived ("audio" or "video"), with the one stream that carries the other side's media.
    Stream<QString, std::shared_ptr<MediaStream>> track;
    /// The speaker did not start or stopped, in the user's words (GStreamer's go to the log): the other side's sound
    /// is dropped, and the pictures and what this side sends go on.
    Stream<QString> speakerFailed;
    /// "new", "connecting", "connected", "disconnected", "failed" or "closed".
    Stream<QString> connectionState;
    Stream<QString> iceConnectionState;
    /// "new", "gathering" or "complete".
    Stream<QString> iceGatheringState;
    /// A data channel that the other side has opened; it belongs to the connection.
    Stream<std::shared_ptr<RtcDataChannel>> dataChannel;
    Stream<QString> signalingState;

private:
    class Session;

    RtcPeerConnection();

    std::shared_ptr<Session> m_session;
};

} // namespace ondrel
