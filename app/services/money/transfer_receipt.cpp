#include "services/money/transfer_receipt.h"

#include "core/common/json.h"

namespace ondrel {

MessageEntity receiptMessage(const TransferReceipt& receipt)
{
    const QJsonObject content{{"transferId", receipt.transferId},
                              {"senderId", receipt.payerId},
                              {"receiverId", receipt.payeeId},
                              {"amount", receipt.amount},
                              {"remark", "已收款"},
                              {"isClaimed", true},
                              {"status", "CLAIMED"},
                              {"isReceipt", true}};
    return {.userId = receipt.owner,
            .messageId = "receipt_" + receipt.transferId,
            .sessionId = receipt.sessionId,
            .sendId = receipt.payeeId,
            .recvId = receipt.payerId,
            .type = "27",
            .content = Json(content).encode(),
            .timestamp = receipt.time,
            .isRead = true,
            .isSelf = receipt.payeeId == receipt.owner,
            .status = MessageStatus::sent,
            .messageType = 27,
            .sendTime = receipt.time,
            .extraJson = Json(QJsonObject{{"transferId", receipt.transferId}, {"isReceipt", true}}).encode()};
}

} // namespace ondrel
