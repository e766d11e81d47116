/*
 * Sorts call signals from the dispatcher into invitations, ends and answers on another device. An
 * invitation clears the notifiers of the call before and, if nothing is in progress, opens the
 * call; the other two stop the ringing, publish the session and close the running one-to-one call
 * if it is the one meant. That match is made by rebuilding the session id from the two users.
 */
#include "shared/widgets/calls/incoming_calls.h"

#include "core/common/message_type.h"
#include "services/calls/apns_service.h"
#include "services/calls/call_notifiers.h"
#include "services/dispatch/frame_dispatcher.h"
#include "shared/navigation/router.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/calls/call_entry.h"
#include "shared/widgets/calls/call_pip_manager.h"

namespace ondrel {

namespace {

using namespace CallNotifiers;

constexpr qint64 voiceInvitation = 100;
constexpr qint64 videoInvitation = 101;
constexpr qint64 groupInvitation = 200;

bool endsCall(qint64 type)
{
    // Takes in every type numbered between the two, so it relies on the order of `MessageType`.
    return type >= qint64(MessageType::CallRejected) && type <= qint64(MessageType::CallEnded);
}

/// The running one-to-one call is that of `sessionId`.
bool runsCallOf(const QString& sessionId, const QString& userId)
{
    const CallPipManager& manager = CallPipManager::instance();
    // The empty id is ruled out first, since `p2pSessionOf` also returns an empty string for
    // unusable ids and the two would match.
    return manager.isActive() && !manager.card().isGroup && !sessionId.isEmpty() &&
           IncomingCalls::p2pSessionOf(userId, manager.card().targetId) == sessionId;
}

} // namespace

QString IncomingCalls::p2pSessionOf(const QString& userId, const QString& peerId)
{
    // An id that is no number becomes 0 and so leads to the empty result.
    const qint64 user = parseInteger(userId).value_or(0);
    const qint64 peer = parseInteger(peerId).value_or(0);
    if (user <= 0 || peer <= 0)
        return {};
    // Compared as numbers, not as text: users 10 and 9 give "p2p_9_10" whichever of them asks.
    return "p2p_" + QString::number(std::min(user, peer)) + '_' + QString::number(std::max(user, peer));
}

void IncomingCalls::listen(const QObject* owner)
{
    FrameDispatcher::instance().callSignals.listen(owner, react);
}

void IncomingCalls::react(qint64 type, const Frame& frame)
{
    if (!routerProvider().navigator())
        return;
    const QString sessionId = frame.sessionId();

    if (type == voiceInvitation || type == videoInvitation || type == groupInvitation) {
        // Cleared even if the invitation then goes unanswered, so that a mark left by an earlier
        // call is not read as the end of a new one.
        cancelledSessionNotifier().set(std::nullopt);
        otherDeviceAcceptedNotifier().set(std::nullopt);
        groupOtherDeviceAcceptedNotifier().set(std::nullopt);
        // While a call or the web meeting holds the microphone and the camera an invitation goes unanswered.
        if (callInProgressProvider().get())
            return;
        if (type == groupInvitation)
            routerProvider().push(Path("/chat_group_video")
                                      .with("groupId", frame.groupId())
                                      .with("inviterId", frame.senderId())
                                      .with("isHost", "false")
                                      .with("userInfos", frame.field("content").text()));
        else
            startCall(false, type == voiceInvitation ? "voice" : "video", sessionId, frame.senderId());
        return;
    }

    if (endsCall(type) || type == qint64(MessageType::GroupCallRejected) ||
        type == qint64(MessageType::GroupCallQuit)) {
        // Ringing stops whether or not a call runs here, since the invitation may not have been
        // taken up yet.
        ApnsService::stopRinging();
        cancelledSessionNotifier().set(sessionId);
        // A group call reads its own ends.
        if (endsCall(type) && runsCallOf(sessionId, frame.owner))
            CallPipManager::instance().close();
        return;
    }

    if (type == qint64(MessageType::CallAnsweredElsewhere)) {
        ApnsService::stopRinging();
        // The session may also be just the other user's id: for owner 12, "7" becomes "p2p_7_12".
        const QString p2p = sessionId.startsWith(u"p2p_") ? sessionId : p2pSessionOf(frame.owner, sessionId);
        otherDeviceAcceptedNotifier().set(sessionId);
        if (!p2p.isEmpty())
            otherDeviceAcceptedNotifier().set(p2p);
        // Published in both spellings, "group_5" and then "5", so that a listener comparing with
        // either one hears its own.
        groupOtherDeviceAcceptedNotifier().set(sessionId);
        groupOtherDeviceAcceptedNotifier().set(QString(sessionId).remove("group_"));
        if (runsCallOf(p2p, frame.owner))
            CallPipManager::instance().close();
    }
}

} // namespace ondrel
