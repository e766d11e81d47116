#include "features/message/pages/calls/private_call.h"

#include "core/common/log.h"
#include "core/network/web_socket_manager.h"
#include "services/account/account_providers.h"
#include "services/api/webrtc_api_service.h"
#include "services/calls/apns_service.h"
#include "services/calls/call_notifiers.h"
#include "services/calls/call_signal.h"
#include "services/people/people_directory.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

constexpr auto heartbeatEvery = 15s;
constexpr auto noAnswerAfter = 60s;
/// Heartbeats that fail in a row before the service counts as gone.
constexpr int failedBeatsToEnd = 3;

/// What a closing signal of the peer says; none for the others.
std::optional<QString> closingText(const CallSignal& signal)
{
    switch (signal.type) {
    case 103: return "对方拒绝了您的通话请求";
    case 104: return "对方取消了呼叫";
    case 105: {
        const QString reason = signal.content().text();
        return reason.isEmpty() ? "通话失败" : reason;
    }
    case 106: return "对方已挂断，通话结束";
    default: return std::nullopt;
    }
}

} // namespace

PrivateCall::PrivateCall(PrivateCallSetup setup)
    : m_setup(std::move(setup)),
      m_phase(m_setup.isHost ? Phase::Calling : Phase::Ringing),
      m_media(m_setup.isVideo(), m_setup.targetId),
      m_noAnswer([this] {
          if (m_phase != Phase::Calling)
              return;
          succeeds(WebRtcApiService::privateCancel(m_setup.targetId));
          close("对方无人接听，通话已取消");
      })
{
    m_media.setParent(this);
    m_ringtone.setParent(this);
    m_media.changed.listen(this, [this] { changed.publish(); });
    m_media.speakerFailed.listen(this, ToastUtil::show);
}

PrivateCall::~PrivateCall()
{
    // An auto-accept holds for the call that asked for it.
    if (m_setup.autoAccept)
        CallNotifiers::autoAcceptNotifier().set(false);
}

void PrivateCall::start()
{
    // Nobody to call, or to be called by: a route opened without its peer.
    if (m_setup.targetId.isEmpty()) {
        closeLater({});
        return;
    }
    if (m_setup.isHost) {
        CallNotifiers::cancelledSessionNotifier().set(std::nullopt);
        CallNotifiers::otherDeviceAcceptedNotifier().set(std::nullopt);
    }
    const auto isMine = [this](const std::optional<QString>& session) { return session == m_setup.sessionId; };
    // The dispatcher sets the value before the peer's own signal reaches this call, which then tells more.
    CallNotifiers::cancelledSessionNotifier().listen(this, [this, isMine](const std::optional<QString>& session) {
        if (isMine(session))
            closeLater("对方已取消呼叫");
    });
    CallNotifiers::otherDeviceAcceptedNotifier().listen(this, [this, isMine](const std::optional<QString>& session) {
        if (isMine(session))
            close("通话已在其他设备接听");
    });
    CallNotifiers::autoAcceptNotifier().listen(this, [this](bool on) {
        if (on && !m_setup.isHost)
            accept();
    });
    if (m_setup.autoAccept)
        CallNotifiers::autoAcceptNotifier().set(true);
    if (isMine(CallNotifiers::cancelledSessionNotifier().get()))
        closeLater("对方已取消呼叫");
    else if (isMine(CallNotifiers::otherDeviceAcceptedNotifier().get()))
        closeLater("通话已在其他设备接听");

    if (!currentUserId().isEmpty())
        people().watch(this, m_setup.targetId, [this](const Profile& peer) {
            m_peerName = peer.shownName();
            m_peerAvatar = peer.avatar;
            changed.publish();
        });
    setUp();
    WebSocketManager::instance().messageStream().listen(this, [this](const Json& frame) {
        if (const auto signal = CallSignal::privateOf(frame); signal && signal->senderId == m_setup.targetId)
            react(*signal);
    });
    // The caller's call exists on the server only once its setup has gone: until then every beat would be refused,
    // and the callee is not ringing yet.
    if (!m_setup.isHost)
        m_heartbeat.every(scaled(heartbeatEvery));
    if (!CallNotifiers::autoAcceptNotifier().get())
        m_ringtone.start();
}

Task<bool> PrivateCall::survives(Task<> step)
{
    try {
        co_await step;
    } catch (const Error& error) {
        close(error.message());
        co_return false;
    }
    co_return m_phase != Phase::Ended;
}

Task<> PrivateCall::setUp()
{
    // The caller chose to call and sees its own picture while it rings; the callee's devices wait for consent. Hung up
    // meanwhile, the peer is never rung.
    if (!co_await survives(m_media.prepare()) || (m_setup.isHost && !co_await survives(m_media.open())))
        co_return;
    if (m_setup.isHost) {
        if (!co_await succeeds(WebRtcApiService::privateSetup(m_setup.mode, m_setup.targetId))) {
            close("发起呼叫失败");
            co_return;
        }
        if (m_phase == Phase::Ended)
            co_return;
        m_heartbeat.every(scaled(heartbeatEvery));
        m_noAnswer.once(scaled(noAnswerAfter));
        if (m_phase == Phase::Calling)
            setStatus("等待对方接受邀请...");
        co_return;
    }
    m_prepared = true;
    if (m_phase == Phase::Accepting)
        openAndAccept();
    else if (CallNotifiers::autoAcceptNotifier().get())
        accept();
    else if (m_phase == Phase::Ringing)
        setStatus(QString("邀请你进行") + (m_setup.isVideo() ? "视频" : "语音") + "通话");
}

void PrivateCall::accept()
{
    if (m_phase != Phase::Ringing)
        return;
    ApnsService::stopRinging();
    m_phase = Phase::Accepting;
    m_ringtone.stop();
    setStatus("正在建立连接...");
    // Until the devices are known to be there, the acceptance waits; `setUp` sends it then.
    if (m_prepared)
        openAndAccept();
}

Task<> PrivateCall::openAndAccept()
{
    if (!co_await survives(m_media.open()))
        co_return;
    if (!co_await succeeds(WebRtcApiService::privateAccept(m_setup.targetId)))
        close("接受呼叫失败");
}

Task<> PrivateCall::react(CallSignal signal)
{
    if (m_phase == Phase::Ended)
        co_return;
    if (const auto text = closingText(signal)) {
        close(*text);
        co_return;
    }
    try {
        switch (signal.type) {
        case 102:
            if (!m_setup.isHost || m_offered || !m_media.isOpen())
                co_return;
            m_noAnswer.stop();
            m_offered = true;
            co_await m_media.sendOffer();
            break;
        case 107:
            // Only an accepted call answers: an offer alone never opens the user's devices.
            if (m_setup.isHost || m_phase != Phase::Accepting || !m_media.isOpen())
                co_return;
            if (const auto offer = sdpOf(signal.content())) {
                co_await m_media.answer(*offer);
                becomeConnected();
            }
            break;
        case 108:
            if (!m_setup.isHost || !m_offered || m_phase != Phase::Calling)
                co_return;
            if (const auto answer = sdpOf(signal.content())) {
                co_await m_media.takeAnswer(*answer);
                becomeConnected();
            }
            break;
        case 109:
            if (!m_media.isOpen())
                co_return;
            if (const auto candidate = candidateOf(signal.content()))
                co_await m_media.addRemoteCandidate(*candidate);
            break;
        default: break;
        }
    } catch (const std::exception& error) {
        // The call stays as it was; the user can still hang up.
        debugLog("Call signal %1 not taken: %2", QString::number(signal.type), errorText(error));
    }
}

void PrivateCall::becomeConnected()
{
    if (m_phase == Phase::Connected || m_phase == Phase::Ended)
        return;
    m_phase = Phase::Connected;
    m_status.clear();
    m_speakerOn = m_setup.isVideo();
    m_ringtone.stop();
    m_media.goLive();
    m_clock.every(scaled(1s));
    changed.publish();
}

Task<> PrivateCall::beat()
{
    // A callee that has accepted holds its devices open, so it too must learn when the service is gone.
    if (m_phase != Phase::Connected && m_phase != Phase::Accepting && !m_setup.isHost)
        co_return;
    if (co_await succeeds(WebRtcApiService::privateHeartbeat(m_setup.targetId))) {
        m_failedBeats = 0;
    } else if (++m_failedBeats >= failedBeatsToEnd) {
        // The service is gone, and with it the other side's signals.
        close("通话已结束");
    }
}

Task<> PrivateCall::hangUp()
{
    if (m_phase == Phase::Ended)
        co_return;
    ApnsService::stopRinging();
    // The service's call record may end the call before the request returns: the user hears first.
    ToastUtil::show("通话已结束");
    const QString& peer = m_setup.targetId;
    if (m_phase == Phase::Connected || m_phase == Phase::Accepting)
        co_await succeeds(WebRtcApiService::privateHandup(peer));
    else if (m_setup.isHost)
        co_await succeeds(WebRtcApiService::privateCancel(peer));
    else
        co_await succeeds(WebRtcApiService::privateReject(peer));
    co_await close({});
}

void PrivateCall::toggleMute()
{
    m_muted = !m_muted;
    m_media.setAudioEnabled(!m_muted);
    changed.publish();
}

void PrivateCall::toggleCamera()
{
    m_cameraOff = !m_cameraOff;
    m_media.setVideoEnabled(!m_cameraOff);
    changed.publish();
}

Task<> PrivateCall::switchCamera()
{
    if (m_cameraOff)
        co_return;
    try {
        co_await m_media.switchCamera();
    } catch (const Error& error) {
        ToastUtil::show(error.message());
    }
    changed.publish();
}

void PrivateCall::toggleSpeaker()
{
    // Only the control's look: the sound keeps its way out.
    m_speakerOn = !m_speakerOn;
    changed.publish();
}

void PrivateCall::closeLater(const QString& message)
{
    // After the first frame, and after the signal that set the value, if it reaches this call at all.
    QMetaObject::invokeMethod(this, [this, message] { close(message); }, Qt::QueuedConnection);
}

Task<> PrivateCall::close(QString message)
{
    if (m_phase == Phase::Ended)
        co_return;
    m_phase = Phase::Ended;
    debugLog("The call closes: %1", message);
    m_clock.stop();
    m_heartbeat.stop();
    m_noAnswer.stop();
    WebSocketManager::instance().messageStream().forget(this);
    m_ringtone.stop();
    if (!message.isEmpty())
        ToastUtil::show(message);
    changed.publish();
    co_await m_media.cleanUp();
    if (m_setup.autoAccept)
        CallNotifiers::autoAcceptNotifier().set(false);
    ended.publish();
}

void PrivateCall::setStatus(const QString& text)
{
    m_status = text;
    changed.publish();
}

QString PrivateCall::statusLine() const
{
    return m_phase == Phase::Connected ? clockText(m_callSeconds) : m_status;
}

QString PrivateCall::clockText(int seconds)
{
    return QString("%1:%2").arg(seconds / 60, 2, 10, QChar('0')).arg(seconds % 60, 2, 10, QChar('0'));
}

} // namespace ondrel
