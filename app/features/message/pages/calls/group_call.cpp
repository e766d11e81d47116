#include "features/message/pages/calls/group_call.h"

#include "core/common/log.h"
#include "core/network/web_socket_manager.h"
#include "features/message/pages/calls/group_mesh.h"
#include "services/account/current_user_notifier.h"
#include "services/api/webrtc_api_service.h"
#include "services/calls/apns_service.h"
#include "services/calls/call_notifiers.h"
#include "services/calls/call_signal.h"
#include "services/calls/ice_servers.h"
#include "shared/widgets/calls/call_pip_manager.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

/// Every processing of the sound off, and at least 480 x 480 at 25 frames a second.
Json constraints()
{
    QJsonObject audio;
    for (const char* key : {"echoCancellation", "googEchoCancellation", "googEchoCancellation2", "noiseSuppression",
                            "googNoiseSuppression", "googNoiseSuppression2", "autoGainControl", "googAutoGainControl"})
        audio.insert(key, "false");
    return QJsonObject{
        {"audio", QJsonObject{{"mandatory", audio}, {"optional", QJsonArray()}}},
        {"video",
         QJsonObject{{"facingMode", "user"},
                     {"mandatory", QJsonObject{{"minWidth", "480"}, {"minHeight", "480"}, {"minFrameRate", "25"}}},
                     {"optional", QJsonArray()}}},
    };
}

QString withoutPrefix(QString id)
{
    return id.remove("group_");
}

/// The content of a signal as an object or a list; missing counts as `fallback`.
Json decodedContent(const Json& content, const char* fallback)
{
    return content.isPresent() ? content.decoded() : Json::parse(fallback);
}

constexpr int beatsBeforeGone = 3;

} // namespace

GroupCall::GroupCall(GroupCallOptions options)
    : m_options(std::move(options)),
      m_bareGroupId(withoutPrefix(m_options.groupId)),
      m_mesh(new GroupMesh(m_options.groupId))
{
    m_mesh->setParent(this);
    m_mesh->changed.listen(this, [this] { changed.publish(); });
    m_mesh->speakerFailed.listen(this, ToastUtil::show);
    m_mesh->connected.listen(this, [this] {
        if (!m_isConnected)
            startClock();
    });
    m_mesh->trackArrived.listen(this, [](VideoRenderer* renderer) {
        // The floating card shows the member whose pictures came last.
        CallPipManager::instance().updateState({.remoteRenderer = renderer});
    });
}

GroupCall::~GroupCall()
{
    // The value held for this call only.
    if (m_setAutoAccept)
        CallNotifiers::groupAutoAcceptNotifier().set(false);
}

QString GroupCall::cardName() const
{
    return "群通话 (" + m_options.groupId + ")";
}

void GroupCall::start()
{
    if (m_options.isHost)
        CallNotifiers::groupOtherDeviceAcceptedNotifier().set(std::nullopt);
    const std::optional<QString> answered = CallNotifiers::groupOtherDeviceAcceptedNotifier().get();
    if (answered && (*answered == m_options.groupId || *answered == m_bareGroupId)) {
        end("通话已在其他设备接听");
        return;
    }
    m_myId = CurrentUserNotifier::activeUserId();
    m_participants = GroupParticipants::fromUserInfos(m_options.userInfos);
    CallPipManager::instance().updateState({.localRenderer = &m_mesh->localRenderer(), .targetName = cardName()});
    m_configuration = fetchConfiguration();
    CallNotifiers::groupAutoAcceptNotifier().listen(this, [this] { testAutoAccept(); });
    CallNotifiers::groupOtherDeviceAcceptedNotifier().listen(
        this, [this](const std::optional<QString>& session) { testOtherDevice(session); });
    if (m_options.autoAccept) {
        m_setAutoAccept = !CallNotifiers::groupAutoAcceptNotifier().get();
        CallNotifiers::groupAutoAcceptNotifier().set(true);
    }
    openRoom();
    WebSocketManager::instance().messageStream().listen(this, [this](const Json& frame) { receive(frame); });
    m_heartbeatTimer.every(scaled(15s));
    changed.publish();
}

Task<Json> GroupCall::fetchConfiguration()
{
    const std::optional<Json> reply = co_await WebRtcApiService::fetchIceServers();
    co_return IceServers::configuration(IceServers::normalise(reply));
}

Task<> GroupCall::openRoom()
{
    if (m_isEnding || m_isJoining)
        co_return;
    if (m_options.isHost) {
        // A host takes the members' signals at once; its connections wait for the capture.
        m_hasJoined = true;
        openMedia();
        try {
            co_await m_mesh->opened();
        } catch (const std::exception&) {
            co_return; // told by awaitMedia
        }
        if (!m_isEnding && !m_isConnected)
            startClock();
    } else if (m_options.inviterId == m_myId || CallNotifiers::groupAutoAcceptNotifier().get()) {
        co_await join();
    } else {
        // Waiting: the devices are only checked, so that a missing one is told now and none is opened.
        try {
            co_await GroupMesh::checkDevices(constraints());
        } catch (const std::exception& error) {
            end(errorText(error));
        }
    }
}

void GroupCall::openMedia()
{
    if (m_mesh->isOpening())
        return;
    m_mesh->open(m_configuration, constraints());
    awaitMedia();
}

Task<> GroupCall::awaitMedia()
{
    try {
        co_await m_mesh->opened();
    } catch (const std::exception& error) {
        end(errorText(error));
        co_return;
    }
    if (LocalMediaStream* stream = m_mesh->localStream()) {
        // What the user switched while the devices were opening.
        stream->setAudioEnabled(!m_isMuted);
        stream->setVideoEnabled(!m_isCameraOff);
    }
}

Task<> GroupCall::join()
{
    if (m_isEnding || std::exchange(m_isJoining, true))
        co_return;
    openMedia();
    // The service counts the user in only once the devices and the elements are there.
    try {
        co_await m_mesh->opened();
    } catch (const std::exception&) {
        co_return; // told by awaitMedia
    }
    if (m_isEnding)
        co_return;
    m_hasJoined = true;
    try {
        co_await WebRtcApiService::groupJoin(m_options.groupId);
    } catch (const std::exception&) {
        // Not counted in: nothing to quit or reject.
        end("加入通话失败");
        co_return;
    }
    if (!m_isConnected && !m_isEnding)
        startClock();
}

void GroupCall::testAutoAccept()
{
    if (CallNotifiers::groupAutoAcceptNotifier().get() && !m_options.isHost)
        join();
}

void GroupCall::testOtherDevice(const std::optional<QString>& session)
{
    if (session && (*session == m_options.groupId || *session == m_bareGroupId))
        end("通话已在其他设备接听");
}

void GroupCall::receive(const Json& frame)
{
    const std::optional<CallSignal> signal = CallSignal::groupOf(frame);
    if (!signal || m_isEnding || signal->groupId() != m_bareGroupId)
        return;
    const QString& sender = signal->senderId;
    // Every signal that is acted on names a member.
    if (sender.isEmpty())
        return;
    switch (signal->type) {
    case 201:
        // Only a host connects to whoever names it, and only by its id as text.
        if (m_options.isHost && decodedContent(signal->content(), "[]").array().contains(QJsonValue(m_myId)))
            m_mesh->connectTo(sender);
        break;
    case 202: removeParticipant(sender, "拒绝了通话邀请"); break;
    case 205: removeParticipant(sender, "退出了通话"); break;
    case 207: {
        const Json content = decodedContent(signal->content(), "{}");
        if (!content.isObject())
            return;
        m_participants.joined(sender, content.object());
        changed.publish();
        // A view that waits only learns who takes part: it neither connects nor sends anything.
        if (m_hasJoined)
            m_mesh->connectTo(sender);
        break;
    }
    case 208:
        if (const std::optional<Json> offer = sdpOf(signal->content()); offer && m_hasJoined)
            m_mesh->answer(sender, *offer);
        break;
    case 209:
        if (const std::optional<Json> answer = sdpOf(signal->content()); answer && m_hasJoined)
            m_mesh->applyAnswer(sender, *answer);
        break;
    case 210:
        if (const std::optional<Json> candidate = candidateOf(signal->content()); candidate && m_hasJoined)
            m_mesh->addCandidate(sender, *candidate);
        break;
    case 211:
        if (const Json content = decodedContent(signal->content(), "{}");
            content.isObject() && m_participants.devicesChanged(sender, content.object()))
            changed.publish();
        break;
    default: break;
    }
}

void GroupCall::removeParticipant(const QString& id, const QString& reason)
{
    CallPipManager& manager = CallPipManager::instance();
    if (VideoRenderer* leaving = m_mesh->rendererOf(id); leaving && manager.card().remoteRenderer == leaving) {
        // The floating card lets go of the picture before it goes: it shows another member's, or none.
        VideoRenderer* other = nullptr;
        for (const auto& [member, renderer] : m_mesh->renderers())
            if (renderer != leaving && renderer->hasSource())
                other = renderer;
        manager.updateState({.remoteRenderer = other});
    }
    m_mesh->remove(id);
    m_participants.remove(id);
    changed.publish();
    ToastUtil::show("用户 " + id.left(32) + " " + reason);
    if (m_participants.count() < 2)
        hangUp();
}

void GroupCall::startClock()
{
    m_isConnected = true;
    CallPipManager::instance().updateState({.isConnected = true});
    m_callTimer.every(scaled(1s));
    changed.publish();
}

void GroupCall::tick()
{
    ++m_callSeconds;
    CallPipManager::instance().updateState({.callSeconds = m_callSeconds, .isConnected = m_isConnected});
    changed.publish();
}

void GroupCall::beat()
{
    // A host is connected once its devices are open: before that it may still end without a word to the service.
    if (m_isConnected)
        sendHeartbeat();
}

Task<> GroupCall::sendHeartbeat()
{
    try {
        co_await WebRtcApiService::groupHeartbeat(m_options.groupId);
        m_failedBeats = 0;
    } catch (const std::exception&) {
        // The service is gone after three in a row.
        if (++m_failedBeats >= beatsBeforeGone)
            end("通话已结束");
    }
}

void GroupCall::toggleMicrophone()
{
    m_isMuted = !m_isMuted;
    if (LocalMediaStream* stream = m_mesh->localStream())
        stream->setAudioEnabled(!m_isMuted);
    syncDevices();
    changed.publish();
}

void GroupCall::toggleCamera()
{
    m_isCameraOff = !m_isCameraOff;
    if (LocalMediaStream* stream = m_mesh->localStream())
        stream->setVideoEnabled(!m_isCameraOff);
    syncDevices();
    changed.publish();
    CallPipManager::instance().updateState({.isCameraOff = m_isCameraOff});
}

void GroupCall::syncDevices()
{
    // A waiting view tells its switches too: they are no media, and the members' cards show them.
    if (!m_isEnding)
        WebRtcApiService::groupDeviceSync(m_options.groupId, !m_isCameraOff, !m_isMuted);
}

Task<> GroupCall::hangUp()
{
    if (m_isEnding || std::exchange(m_isHangingUp, true))
        co_return;
    co_await ApnsService::stopRinging();
    try {
        if (m_isConnected)
            co_await WebRtcApiService::groupQuit(m_options.groupId);
        else if (m_options.isHost)
            co_await WebRtcApiService::groupCancel(m_options.groupId);
        else
            co_await WebRtcApiService::groupReject(m_options.groupId);
    } catch (const std::exception& error) {
        debugLog("群通话的挂断未送达: %1", errorText(error));
    }
    co_await end("通话结束");
}

Task<> GroupCall::end(QString text)
{
    if (std::exchange(m_isEnding, true))
        co_return;
    m_callTimer.stop();
    m_heartbeatTimer.stop();
    WebSocketManager::instance().messageStream().forget(this);
    ToastUtil::show(text);
    co_await m_mesh->release();
    finished.publish();
}

} // namespace ondrel
