#include "services/money/transfer_api_service.h"

#include "services/money/money_calls.h"

namespace ondrel::TransferApiService {

namespace {

Path transferPath(const QString& transferId)
{
    return Path("/transfer").segment(transferId);
}

} // namespace

Task<std::optional<TransferDetail>> sendTransfer(TransferSendParam param)
{
    return MoneyCalls::record<TransferDetail>("TransferApiService.sendTransfer",
                                              ApiClient::instance().post("/transfer/send", param.toJson()));
}

Task<std::optional<TransferDetail>> getDetail(QString transferId)
{
    return MoneyCalls::record<TransferDetail>("TransferApiService.getDetail",
                                              ApiClient::instance().get(transferPath(transferId)));
}

Task<std::optional<TransferDetail>> claimTransfer(QString transferId)
{
    const MoneyCalls::Contention contention{
        .matches = [](const ApiException& error) { return error.code() == 4706; },
        .spreadMs = 700,
        .waitLine = "[TransferApiService.claimTransfer] 4706 争用，等待 %1ms 后第 %2 次重试...",
        .logsRefusals = true};
    return MoneyCalls::claim<TransferDetail>("TransferApiService.claimTransfer",
                                             transferPath(transferId).segment("claim"), contention);
}

Task<MoneyPage<TransferDetail>> getSentList(std::optional<QString> cursor)
{
    return MoneyCalls::page<TransferDetail>("TransferApiService.getSentList", Path("/transfer/sent").with("limit", 20),
                                            cursor, true);
}

Task<MoneyPage<TransferDetail>> getReceivedList(std::optional<QString> cursor)
{
    return MoneyCalls::page<TransferDetail>("TransferApiService.getReceivedList",
                                            Path("/transfer/received").with("limit", 20), cursor, true);
}

} // namespace ondrel::TransferApiService
