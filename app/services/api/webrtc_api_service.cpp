#include "services/api/webrtc_api_service.h"

#include "core/common/log.h"
#include "core/common/path.h"
#include "core/network/api_client.h"
#include "services/calls/ice_servers.h"

namespace ondrel::WebRtcApiService {

namespace {

Task<> toPeer(const char* endpoint, QString peerId, QJsonValue body = {})
{
    co_await ApiClient::instance().post(Path("/webrtc/private").segment(endpoint).with("uid", peerId), body);
}

Task<> toGroup(const char* endpoint, QString groupId)
{
    co_await ApiClient::instance().post(Path("/webrtc/group").segment(endpoint).with("groupId", groupId));
}

Task<> toMember(const char* endpoint, QString groupId, QString userId, const char* key, QString text)
{
    co_await ApiClient::instance().post(Path("/webrtc/group").segment(endpoint),
                                        QJsonObject{{"groupId", groupId}, {"userId", userId}, {key, text}});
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
    return toPeer("accept", std::move(peerId));
}

Task<> privateReject(QString peerId)
{
    return toPeer("reject", std::move(peerId));
}

Task<> privateCancel(QString peerId)
{
    return toPeer("cancel", std::move(peerId));
}

Task<> privateHandup(QString peerId)
{
    return toPeer("handup", std::move(peerId));
}

Task<> privateHeartbeat(QString peerId)
{
    return toPeer("heartbeat", std::move(peerId));
}

Task<> privateSendOffer(Json sdp, QString peerId)
{
    return toPeer("offer", std::move(peerId), sdp.value());
}

Task<> privateSendAnswer(Json sdp, QString peerId)
{
    return toPeer("answer", std::move(peerId), sdp.value());
}

Task<> privateSendCandidate(Json candidate, QString peerId)
{
    return toPeer("candidate", std::move(peerId), candidate.value());
}

Task<> groupJoin(QString groupId)
{
    return toGroup("join", std::move(groupId));
}

Task<> groupQuit(QString groupId)
{
    return toGroup("quit", std::move(groupId));
}

Task<> groupCancel(QString groupId)
{
    return toGroup("cancel", std::move(groupId));
}

Task<> groupReject(QString groupId)
{
    return toGroup("reject", std::move(groupId));
}

Task<> groupHeartbeat(QString groupId)
{
    return toGroup("heartbeat", std::move(groupId));
}

Task<> groupSendOffer(QString groupId, QString offer, QString userId)
{
    return toMember("offer", std::move(groupId), std::move(userId), "offer", std::move(offer));
}

Task<> groupSendAnswer(QString answer, QString groupId, QString userId)
{
    return toMember("answer", std::move(groupId), std::move(userId), "answer", std::move(answer));
}

Task<> groupSendCandidate(QString candidate, QString groupId, QString userId)
{
    return toMember("candidate", std::move(groupId), std::move(userId), "candidate", std::move(candidate));
}

Task<> groupDeviceSync(QString groupId, bool isCamera, bool isMicroPhone)
{
    co_await ApiClient::instance().post(Path("/webrtc/group/device"), QJsonObject{{"groupId", groupId},
                                                                                  {"isCamera", isCamera},
                                                                                  {"isMicroPhone", isMicroPhone},
                                                                                  {"isShareScreen", false}});
}

} // namespace ondrel::WebRtcApiService
