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

/// A step of a call with one peer, which names only the peer.
struct PeerStep {
    const char* path;
    Task<> operator()(QString peerId) const;
};
inline constexpr PeerStep privateAccept{"/webrtc/private/accept"};
inline constexpr PeerStep privateReject{"/webrtc/private/reject"};
inline constexpr PeerStep privateCancel{"/webrtc/private/cancel"};
inline constexpr PeerStep privateHandup{"/webrtc/private/handup"};
inline constexpr PeerStep privateHeartbeat{"/webrtc/private/heartbeat"};

/// A description {"sdp", "type"} or a candidate {"sdpMid", "sdpMLineIndex", "candidate"} for the peer, as the body.
struct PeerSignal {
    const char* path;
    Task<> operator()(Json body, QString peerId) const;
};
inline constexpr PeerSignal privateSendOffer{"/webrtc/private/offer"};
inline constexpr PeerSignal privateSendAnswer{"/webrtc/private/answer"};
inline constexpr PeerSignal privateSendCandidate{"/webrtc/private/candidate"};

/// A step of a group call, which names only the group.
struct GroupStep {
    const char* path;
    Task<> operator()(QString groupId) const;
};
inline constexpr GroupStep groupJoin{"/webrtc/group/join"};
inline constexpr GroupStep groupQuit{"/webrtc/group/quit"};
inline constexpr GroupStep groupCancel{"/webrtc/group/cancel"};
inline constexpr GroupStep groupReject{"/webrtc/group/reject"};
inline constexpr GroupStep groupHeartbeat{"/webrtc/group/heartbeat"};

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
