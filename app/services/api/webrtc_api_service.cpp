#include "services/api/webrtc_api_service.h"

#include "core/common/log.h"
#include "core/common/path.h"
#include "core/network/api_client.h"
#include "services/calls/ice_servers.h"

namespace ondrel::WebRtcApiService {

namespace {

Task<> post(Path path, QJsonValue body = {})
{
    co_await ApiClient::instance().post(std::move(path), std::move(body));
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
    return post(Path("/webrtc/private/setup").with("uid", peerId).with("mode", mode));
}

Task<> CallStep::operator()(QString id) const
{
    return post(Path(path).with(key, id));
}

Task<> PeerSignal::operator()(Json body, QString peerId) const
{
    return post(Path(path).with("uid", peerId), body.value());
}

Task<> MemberSignal::operator()(QString text, QString groupId, QString userId) const
{
    return post(Path(path), QJsonObject{{"groupId", groupId}, {"userId", userId}, {key, text}});
}

Task<> groupDeviceSync(QString groupId, bool isCamera, bool isMicroPhone)
{
    return post(Path("/webrtc/group/device"), QJsonObject{{"groupId", groupId},
                                                          {"isCamera", isCamera},
                                                          {"isMicroPhone", isMicroPhone},
                                                          {"isShareScreen", false}});
}

} // namespace ondrel::WebRtcApiService
