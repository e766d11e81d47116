#pragma once

#include "core/common/json.h"
#include "core/common/task.h"

/// The meeting interface of the service: the rooms under "/meeting/livekit/", which hand out the media server's
/// address and token, and the meeting membership that sets how many people a user's meetings may hold. Meeting numbers
/// and ids travel as JSON values of a body or as percent-encoded query values.
namespace ondrel::MeetingApiService {

/// POST "/meeting/livekit/create" with {"maxParticipants"}: the answer's object ("roomId", "token", "url", and the
/// names and the host's avatar, at the top or under "meetingResult"), or absent when the answer is null. An answer
/// whose own "code" is not the number 200 throws `ApiException` with its "message", else "创建会议失败"; so does the
/// HTTP layer, without a toast. Any other failure is logged and gives absent.
Task<Json> createMeeting(int maxParticipants);
/// POST "/meeting/livekit/join" with the number as the query value `roomId`, no body: "token", "url" and the host's
/// name and avatar. As `createMeeting`, the default message being "加入会议失败".
Task<Json> joinMeeting(QString roomId);

// These never fail: true when the request returned, false on any failure, which is logged. The HTTP layer has toasted
// the server's message.

Task<bool> leaveMeeting(QString roomId);
/// The host's: the room ends for everybody.
Task<bool> endMeeting(QString roomId);
/// `endMeeting` when `ends`, else `leaveMeeting`, whose failure is also passed on after it was logged.
Task<> leaveOrEnd(QString roomId, bool ends);
Task<bool> kickParticipant(QString participantIdentity, QString roomId);
Task<bool> updateParticipantName(QString name, QString participantIdentity, QString roomId);
Task<bool> setAdmin(bool isAdmin, QString participantIdentity, QString roomId);

/// GET "/meeting/vip/list": the membership packages, in the server's order. The answer when it is a list, else its
/// "data" when that is one, else empty. A failure is toasted and thrown.
Task<QJsonArray> fetchVipPackages();
/// POST "/memberOrder/purchaseVip" with the package id's text form and the six digits as the query values
/// `meetingVip` and `payPassword`, no body; sent once, since an answer lost after the charge must not charge again.
/// The answer as the HTTP layer gives it; a failure is toasted and thrown. Neither the digits nor the address that
/// carries them reach a log line or an error text.
Task<Json> purchaseVip(Json packageId, QString payPassword);

} // namespace ondrel::MeetingApiService
