#include "services/money/transfer_confirmer.h"

#include "core/common/clock.h"
#include "core/common/process_wide.h"
#include "core/database/app_database.h"
#include "core/database/message_store.h"
#include "services/feedback/user_notices.h"
#include "services/money/fund_status_manager.h"
#include "services/money/transfer_api_service.h"
#include "services/money/transfer_receipt.h"
#include "services/money/wallet_notifier.h"

namespace ondrel {

namespace {

/// A job of the store: the receipt goes beside the transfer's message, which tells the chat.
void storeReceipt(Db& db, TransferReceipt receipt)
{
    const auto transfer = store::findMessageByFundBizId(db, receipt.owner, receipt.transferId);
    if (!transfer || transfer->sessionId.isEmpty())
        return;
    receipt.sessionId = transfer->sessionId;
    store::saveMessage(db, receiptMessage(receipt));
}

} // namespace

TransferConfirmer& TransferConfirmer::instance()
{
    static ProcessWide<TransferConfirmer> one;
    return one.get();
}

Task<std::optional<TransferDetail>> TransferConfirmer::confirm(QString transferId)
{
    const QString owner = FundStatusManager::instance().userId();
    std::optional<TransferDetail> claimed;
    try {
        claimed = co_await TransferApiService::claimTransfer(transferId);
    } catch (const std::exception& error) {
        userNotices().publish("确认收款失败: " + errorText(error));
        throw;
    }
    if (!claimed)
        co_return claimed;
    accepted.publish(transferId, *claimed);
    FundStatusManager::instance().markTransferClaimed(transferId, owner);
    if (!owner.isEmpty())
        co_await succeeds(db().write(storeReceipt, TransferReceipt{.owner = owner,
                                                                   .transferId = transferId,
                                                                   .payerId = claimed->senderId,
                                                                   .payeeId = owner,
                                                                   .amount = claimed->amount,
                                                                   .time = nowMs()}));
    if (owner == FundStatusManager::instance().userId())
        WalletNotifier::instance().fetchAccountBalance();
    userNotices().publish("收款成功");
    co_return claimed;
}

} // namespace ondrel
