#include "services/api/webrtc_api_service.h"

#include "core/common/log.h"
#include "core/common/path.h"
#include "core/network/api_client.h"
#include "services/calls/ice_servers.h"

namespace ondrel::WebRtcApiService {

namespace {

Task<> toPeer(Path endpoint, QString peerId, QJsonValue body = {})
{
    co_await ApiClient::instance().post(endpoint.with("uid", peerId), body);
}

Task<> toGroup(Path endpoint, QString groupId)
{
    co_await ApiClient::instance().post(endpoint.with("groupId", groupId));
}

Task<> toMember(Path endpoint, QString groupId, QString userId, const char* key, QString text)
{
    co_await ApiClient::instance().post(endpoint, QJsonObject{{"groupId", groupId}, {"userId", userId}, {key, text}});
}

} // namespace

Task<std::optional<Json>> fetchIceServers()
{
    try {
        const Json reply = co_await ApiClient::instance().get(Path("/webrtc/config/iceServers"));
        debugLog("[WebRTC] ICE server reply: %1", IceServers::forLog(reply));
        co_return IceServers::readReply(reply);
    } catch (const std::exception& error) {
        debugLog("[WebRTC] ICE servers not fetched: %1", errorText(error));
        co_return std::nullopt;
    }
}

Task<> privateSetup(QString mode, QString peerId)
{
    co_await ApiClient::instance().post(Path("/webrtc/private/setup").with("uid", peerId).with("mode", mode));
}

Task<> privateAccept(QString peerId)
{
    return toPeer(Path("/webrtc/private/accept"), std::move(peerId));
}

Task<> privateReject(QString peerId)
{
    return toPeer(Path("/webrtc/private/reject"), std::move(peerId));
}

Task<> privateCancel(QString peerId)
{
    return toPeer(Path("/webrtc/private/cancel"), std::move(peerId));
}

Task<> privateHandup(QString peerId)
{
    return toPeer(Path("/webrtc/private/handup"), std::move(peerId));
}

Task<> privateHeartbeat(QString peerId)
{
    return toPeer(Path("/webrtc/private/heartbeat"), std::move(peerId));
}

Task<> privateSendOffer(Json sdp, QString peerId)
{
    return toPeer(Path("/webrtc/private/offer"), std::move(peerId), sdp.value());
}

Task<> privateSendAnswer(Json sdp, QString peerId)
{
    return toPeer(Path("/webrtc/private/answer"), std::move(peerId), sdp.value());
}

Task<> privateSendCandidate(Json candidate, QString peerId)
{
    return toPeer(Path("/webrtc/private/candidate"), std::move(peerId), candidate.value());
}

Task<> groupJoin(QString groupId)
{
    return toGroup(Path("/webrtc/group/join"), std::move(groupId));
}

Task<> groupQuit(QString groupId)
{
    return toGroup(Path("/webrtc/group/quit"), std::move(groupId));
}

Task<> groupCancel(QString groupId)
{
    return toGroup(Path("/webrtc/group/cancel"), std::move(groupId));
}

Task<> groupReject(QString groupId)
{
    return toGroup(Path("/webrtc/group/reject"), std::move(groupId));
}

Task<> groupHeartbeat(QString groupId)
{
    return toGroup(Path("/webrtc/group/heartbeat"), std::move(groupId));
}

Task<> groupSendOffer(QString groupId, QString offer, QString userId)
{
    return toMember(Path("/webrtc/group/offer"), std::move(groupId), std::move(userId), "offer", std::move(offer));
}

Task<> groupSendAnswer(QString answer, QString groupId, QString userId)
{
    return toMember(Path("/webrtc/group/answer"), std::move(groupId), std::move(userId), "answer", std::move(answer));
}

Task<> groupSendCandidate(QString candidate, QString groupId, QString userId)
{
    return toMember(Path("/webrtc/group/candidate"), std::move(groupId), std::move(userId), "candidate",
                    std::move(candidate));
}

Task<> groupDeviceSync(QString groupId, bool isCamera, bool isMicroPhone)
{
    co_await ApiClient::instance().post(Path("/webrtc/group/device"), QJsonObject{{"groupId", groupId},
                                                                                  {"isCamera", isCamera},
                                                                                  {"isMicroPhone", isMicroPhone},
                                                                                  {"isShareScreen", false}});
}

} // namespace ondrel::WebRtcApiService
