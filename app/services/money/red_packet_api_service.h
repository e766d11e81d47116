#pragma once

#include "core/common/task.h"
#include "services/money/money_records.h"

namespace ondrel {

/// The red packet endpoints. Ids go into the path as one segment each: an empty one, "." or ".." makes no request.
namespace RedPacketApiService {

/// The service's limits; the defaults when they cannot be had.
Task<RedPacketConfig> getConfig();
/// Toasted and thrown on failure.
Task<std::optional<RedPacketDetail>> sendRedPacket(RedPacketSendParam param);
Task<std::optional<RedPacketCover>> uploadCover(QString filePath);
Task<std::optional<RedPacketDetail>> getDetail(QString packetId);
/// Without a toast; contention (4606 or "处理中") is tried again, three requests at most.
Task<std::optional<RedPacketClaim>> claimRedPacket(QString packetId);
/// These never fail: a failure is an empty page. The claims list sends no cursor "0".
Task<MoneyPage<RedPacketClaim>> getClaimsList(QString packetId, std::optional<QString> cursor = {});
Task<MoneyPage<RedPacketDetail>> getSentList(std::optional<QString> cursor = {});
Task<MoneyPage<RedPacketClaim>> getReceivedList(std::optional<QString> cursor = {});

} // namespace RedPacketApiService

} // namespace ondrel
