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

/// A step of a call that names only its peer ("uid") or its group ("groupId"), in the query.
struct CallStep {
    const char* path;
    const char* key;
    Task<> operator()(QString id) const;
};
inline constexpr CallStep privateAccept{"/webrtc/private/accept", "uid"};
inline constexpr CallStep privateReject{"/webrtc/private/reject", "uid"};
inline constexpr CallStep privateCancel{"/webrtc/private/cancel", "uid"};
inline constexpr CallStep privateHandup{"/webrtc/private/handup", "uid"};
inline constexpr CallStep privateHeartbeat{"/webrtc/private/heartbeat", "uid"};

/// A description {"sdp", "type"} or a candidate {"sdpMid", "sdpMLineIndex", "candidate"} for the peer, as the body.
struct PeerSignal {
    const char* path;
    Task<> operator()(Json body, QString peerId) const;
};
inline constexpr PeerSignal privateSendOffer{"/webrtc/private/offer"};
inline constexpr PeerSignal privateSendAnswer{"/webrtc/private/answer"};
inline constexpr PeerSignal privateSendCandidate{"/webrtc/private/candidate"};

inline constexpr CallStep groupJoin{"/webrtc/group/join", "groupId"};
inline constexpr CallStep groupQuit{"/webrtc/group/quit", "groupId"};
inline constexpr CallStep groupCancel{"/webrtc/group/cancel", "groupId"};
inline constexpr CallStep groupReject{"/webrtc/group/reject", "groupId"};
inline constexpr CallStep groupHeartbeat{"/webrtc/group/heartbeat", "groupId"};

/// The description or the candidate as JSON text under `key`, for the member `userId` of the group alone.
struct MemberSignal {
    const char* path;
    const char* key;
    Task<> operator()(QString text, QString groupId, QString userId) const;
};
inline constexpr MemberSignal groupSendOffer{"/webrtc/group/offer", "offer"};
inline constexpr MemberSignal groupSendAnswer{"/webrtc/group/answer", "answer"};
inline constexpr MemberSignal groupSendCandidate{"/webrtc/group/candidate", "candidate"};

Task<> groupDeviceSync(QString groupId, bool isCamera, bool isMicroPhone);

} // namespace ondrel::WebRtcApiService
