#include "services/money/transfer_sender.h"

#include "core/common/clock.h"
#include "core/common/message_type.h"
#include "core/common/process_wide.h"
#include "services/money/transfer_api_service.h"

namespace ondrel {

namespace {

QJsonValue textOrNull(const std::optional<QString>& text)
{
    return text ? QJsonValue(*text) : QJsonValue::Null;
}

} // namespace

TransferSender& TransferSender::instance()
{
    static ProcessWide<TransferSender> one;
    return one.get();
}

MessageEntity transferMessageRow(const TransferSend& send, const TransferDetail& transfer, qint64 now)
{
    const bool inGroup = send.param.scene == 2;
    const std::optional<QString> groupId = inGroup ? send.param.groupId : std::nullopt;
    QString sessionId = send.sessionId.isEmpty() ? transfer.sessionId : send.sessionId;
    if (sessionId.isEmpty())
        sessionId = inGroup ? "group_" + groupId.value_or(QString()) : "p2p_" + transfer.receiverId;
    const QJsonObject content{{"transferId", transfer.id},         {"senderId", transfer.senderId},
                              {"receiverId", transfer.receiverId}, {"receiverName", textOrNull(send.receiverName)},
                              {"groupId", textOrNull(groupId)},    {"amount", transfer.amount},
                              {"remark", transfer.remark},         {"expiresAt", transfer.expiresAt}};
    return {.userId = send.ownerId,
            .messageId = "temp_tf_" + transfer.id,
            .sessionId = sessionId,
            .sendId = send.ownerId,
            .recvId = transfer.receiverId,
            .type = "27",
            .content = Json(content).encode(),
            .timestamp = now,
            .isRead = true,
            .isSelf = true,
            .status = MessageStatus::sent,
            .messageType = int(MessageType::Transfer),
            .sendTime = now};
}

Task<std::optional<TransferDetail>> TransferSender::send(TransferSend send)
{
    return pay<TransferDetail>(
        TransferApiService::sendTransfer(send.param), {.failed = "转账失败: ", .done = "转账成功"}, send.ownerId,
        [send](const TransferDetail& transfer) { return transferMessageRow(send, transfer, nowMs()); });
}

} // namespace ondrel
