#include "services/money/transfer_confirmer.h"

#include "core/common/clock.h"
#include "core/common/process_wide.h"
#include "core/database/app_database.h"
#include "core/database/message_store.h"
#include "services/account/account_providers.h"
#include "services/money/fund_status_manager.h"
#include "services/money/money_notices.h"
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
    std::optional<TransferDetail> claimed;
    try {
        claimed = co_await TransferApiService::claimTransfer(transferId);
    } catch (const std::exception& error) {
        moneyNotices().publish("确认收款失败: " + errorText(error));
        throw;
    }
    if (!claimed)
        co_return claimed;
    FundStatusManager::instance().markTransferClaimed(transferId);
    co_await writeReceipt(transferId, *claimed);
    WalletNotifier::instance().fetchAccountBalance();
    moneyNotices().publish("收款成功");
    co_return claimed;
}

Task<> TransferConfirmer::writeReceipt(QString transferId, TransferDetail transfer)
{
    const QString owner = currentUserId();
    if (owner.isEmpty())
        co_return;
    co_await succeeds(db().write(storeReceipt, TransferReceipt{.owner = owner,
                                                               .transferId = transferId,
                                                               .payerId = transfer.senderId,
                                                               .payeeId = owner,
                                                               .amount = transfer.amount,
                                                               .time = nowMs()}));
}

} // namespace ondrel
