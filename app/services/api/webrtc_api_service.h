#pragma once

#include "core/common/json.h"
#include "core/common/task.h"

/// The call endpoints under "/webrtc/". The service relays every one of them to the other party as a frame; it never
/// carries media. Ids go into the query as encoded values. Each call shows the HTTP layer's toast on failure and
/// throws `ApiException`, except `fetchIceServers`.
namespace ondrel::WebRtcApiService {

/// The ICE server reply read as {"iceServers": [...]}; none on any failure, which is logged.
Task<std::optional<Json>> fetchIceServers();

/// `mode` is "voice" or "video".
Task<> privateSetup(QString mode, QString peerId);
Task<> privateAccept(QString peerId);
Task<> privateReject(QString peerId);
Task<> privateCancel(QString peerId);
Task<> privateHandup(QString peerId);
Task<> privateHeartbeat(QString peerId);
/// `sdp` is {"sdp", "type"}.
Task<> privateSendOffer(Json sdp, QString peerId);
Task<> privateSendAnswer(Json sdp, QString peerId);
/// `candidate` is {"sdpMid", "sdpMLineIndex", "candidate"}.
Task<> privateSendCandidate(Json candidate, QString peerId);

Task<> groupJoin(QString groupId);
Task<> groupQuit(QString groupId);
Task<> groupCancel(QString groupId);
Task<> groupReject(QString groupId);
Task<> groupHeartbeat(QString groupId);
/// The description and the candidate travel as JSON texts, for the member `userId` alone.
Task<> groupSendOffer(QString groupId, QString offer, QString userId);
Task<> groupSendAnswer(QString answer, QString groupId, QString userId);
Task<> groupSendCandidate(QString candidate, QString groupId, QString userId);
Task<> groupDeviceSync(QString groupId, bool isCamera, bool isMicroPhone);

} // namespace ondrel::WebRtcApiService
