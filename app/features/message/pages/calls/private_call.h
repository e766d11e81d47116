#pragma once

#include "core/common/clock.h"
#include "features/message/pages/calls/private_media.h"
#include "features/message/pages/calls/private_ringtone.h"

namespace ondrel {

struct CallSignal;

/// What a one-to-one call is started with; it never changes.
struct PrivateCallSetup {
    /// "voice" or "video".
    QString mode = "voice";
    /// The chat's "p2p_…" session, to match the values of the incoming-call dispatcher.
    QString sessionId;
    /// The other user.
    QString targetId;
    bool isHost = false;
    /// Accept without ringing.
    bool autoAccept = false;

    bool isVideo() const { return mode == u"video"; }
};

/// The rules of a one-to-one call, without widgets: ringing, the peer's signals, accepting, hanging up, the heartbeat,
/// the clock and the end. The callee's devices open only once the user has accepted; the caller's open at once for its
/// preview, but nothing is sent before the callee has accepted.
class PrivateCall : public QObject {
public:
    enum class Phase { Calling, Ringing, Accepting, Connected, Ended };

    explicit PrivateCall(PrivateCallSetup setup);
    ~PrivateCall() override;

    /// Begins the call; what it finds and does is told through `changed` and `ended`.
    void start();

    const PrivateCallSetup& setup() const { return m_setup; }
    Phase phase() const { return m_phase; }
    bool isConnected() const { return m_phase == Phase::Connected; }
    bool isMuted() const { return m_muted; }
    bool isCameraOff() const { return m_cameraOff; }
    bool isSpeakerOn() const { return m_speakerOn; }
    int callSeconds() const { return m_callSeconds; }
    /// The status line: the clock while connected.
    QString statusLine() const;
    /// The remark, shown name or nickname of the peer; its id while none is known.
    QString peerName() const { return m_peerName.isEmpty() ? m_setup.targetId : m_peerName; }
    /// The name that was found, empty while none is known: the floating card has fallbacks of its own.
    const QString& loadedPeerName() const { return m_peerName; }
    QString peerAvatar() const { return m_peerAvatar; }
    /// The callee may accept.
    bool offersAccept() const { return m_phase == Phase::Ringing; }

    PrivateMedia& media() { return m_media; }
    const PrivateRingtone& ringtone() const { return m_ringtone; }

    void accept();
    /// The red button: cancels, declines or hangs up, as the call stands.
    Task<> hangUp();
    void toggleMute();
    void toggleCamera();
    Task<> switchCamera();
    void toggleSpeaker();

    /// After each change of what the screen shows.
    Stream<> changed;
    /// The call is over and its media are released; the view goes.
    Stream<> ended;

    /// "MM:SS", the minutes not wrapped at 60.
    static QString clockText(int seconds);

private:
    Task<> setUp();
    /// Awaits a media step; its failure closes the call with its text. False once the call is over.
    Task<bool> survives(Task<> step);
    Task<> openAndAccept();
    Task<> react(CallSignal signal);
    Task<> beat();
    void becomeConnected();
    /// Closes the call once; the first reason counts.
    Task<> close(QString message);
    void closeLater(const QString& message);
    void setStatus(const QString& text);

    PrivateCallSetup m_setup;
    Phase m_phase;
    QString m_status = "正在呼叫对方...";
    QString m_peerName;
    QString m_peerAvatar;
    bool m_prepared = false;
    bool m_offered = false;
    bool m_muted = false;
    bool m_cameraOff = false;
    bool m_speakerOn = false;
    int m_callSeconds = 0;
    int m_failedBeats = 0;
    PrivateMedia m_media;
    PrivateRingtone m_ringtone;
    Timer m_clock{[this] {
        ++m_callSeconds;
        changed.publish();
    }};
    Timer m_heartbeat{[this] { beat(); }};
    Timer m_noAnswer;
};

} // namespace ondrel
