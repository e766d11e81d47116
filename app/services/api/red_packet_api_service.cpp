#include "services/api/red_packet_api_service.h"

#include "core/common/path.h"
#include "core/network/api_client.h"

namespace ondrel::RedPacketApiService {

Task<Json> getDetail(QString packetId)
{
    const Json reply = co_await ApiClient::instance().get(Path("/redPacket").segment(packetId));
    co_return reply["data"].isObject() ? reply["data"] : reply;
}

} // namespace ondrel::RedPacketApiService
