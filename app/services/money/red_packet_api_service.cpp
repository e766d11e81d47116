#include "services/money/red_packet_api_service.h"

#include "services/money/money_calls.h"

namespace ondrel::RedPacketApiService {

namespace {

Path packetPath(const QString& packetId)
{
    return Path("/redPacket").segment(packetId);
}

} // namespace

Task<RedPacketConfig> getConfig()
{
    try {
        const Json reply = co_await ApiClient::instance().get("/redPacket/config");
        co_return reply.isObject() ? RedPacketConfig::fromJson(reply) : RedPacketConfig();
    } catch (const std::exception& error) {
        debugLog("[RedPacketApiService.getConfig] error: %1", errorText(error));
        co_return RedPacketConfig();
    }
}

Task<std::optional<RedPacketDetail>> sendRedPacket(RedPacketSendParam param)
{
    return MoneyCalls::record<RedPacketDetail>("RedPacketApiService.sendRedPacket",
                                               ApiClient::instance().post("/redPacket/send", param.toJson()));
}

Task<std::optional<RedPacketCover>> uploadCover(QString filePath)
{
    return MoneyCalls::record<RedPacketCover>("RedPacketApiService.uploadCover",
                                              ApiClient::instance().uploadFile(filePath, "/redPacket/cover"));
}

Task<std::optional<RedPacketDetail>> getDetail(QString packetId)
{
    return MoneyCalls::record<RedPacketDetail>("RedPacketApiService.getDetail",
                                               ApiClient::instance().get(packetPath(packetId)));
}

Task<std::optional<RedPacketClaim>> claimRedPacket(QString packetId)
{
    const MoneyCalls::Contention contention{
        .matches =
            [](const ApiException& error) { return error.code() == 4606 || error.message().contains(u"处理中"); },
        .spreadMs = 500,
        .waitLine = "[RedPacketApiService.claimRedPacket] 4606/处理中争用，等待 %1ms 后第 %2 次重试...",
        .logsRefusals = false};
    return MoneyCalls::claim<RedPacketClaim>("RedPacketApiService.claimRedPacket",
                                             packetPath(packetId).segment("claim"), contention);
}

Task<MoneyPage<RedPacketClaim>> getClaimsList(QString packetId, std::optional<QString> cursor)
{
    return MoneyCalls::page<RedPacketClaim>("RedPacketApiService.getClaimsList",
                                            packetPath(packetId).segment("claims").with("limit", 30), cursor, false);
}

Task<MoneyPage<RedPacketDetail>> getSentList(std::optional<QString> cursor)
{
    return MoneyCalls::page<RedPacketDetail>("RedPacketApiService.getSentList",
                                             Path("/redPacket/sent").with("limit", 20), cursor, true);
}

Task<MoneyPage<RedPacketClaim>> getReceivedList(std::optional<QString> cursor)
{
    return MoneyCalls::page<RedPacketClaim>("RedPacketApiService.getReceivedList",
                                            Path("/redPacket/received").with("limit", 20), cursor, true);
}

} // namespace ondrel::RedPacketApiService
