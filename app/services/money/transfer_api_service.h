#pragma once

#include "core/common/task.h"
#include "services/money/money_records.h"

namespace ondrel {

/// The transfer endpoints. Ids go into the path as one segment each: an empty one, "." or ".." makes no request.
namespace TransferApiService {

Task<std::optional<TransferDetail>> sendTransfer(TransferSendParam param);
Task<std::optional<TransferDetail>> getDetail(QString transferId);
/// Without a toast; only the code 4706 is contention.
Task<std::optional<TransferDetail>> claimTransfer(QString transferId);
Task<MoneyPage<TransferDetail>> getSentList(std::optional<QString> cursor = {});
Task<MoneyPage<TransferDetail>> getReceivedList(std::optional<QString> cursor = {});

} // namespace TransferApiService

} // namespace ondrel
