#include "services/money/red_packet_sender.h"

#include "core/common/clock.h"
#include "core/common/message_type.h"
#include "core/common/process_wide.h"
#include "services/money/red_packet_api_service.h"

namespace ondrel {

RedPacketSender& RedPacketSender::instance()
{
    static ProcessWide<RedPacketSender> one;
    return one.get();
}

MessageEntity redPacketMessageRow(const RedPacketSend& send, const RedPacketDetail& packet, qint64 now)
{
    const QString targetId = send.param.targetId;
    QString sessionId = send.sessionId.isEmpty() ? packet.sessionId : send.sessionId;
    if (sessionId.isEmpty())
        sessionId = (send.isGroup ? "group_" : "p2p_") + targetId;
    QJsonObject content{{"packetId", packet.id},
                        {"kind", packet.kind},
                        {"coverUrl", packet.coverUrl ? QJsonValue(*packet.coverUrl) : QJsonValue::Null},
                        {"remark", packet.remark},
                        {"expiresAt", packet.expiresAt}};
    return {.userId = send.ownerId,
            .messageId = "temp_rp_" + packet.id,
            .sessionId = sessionId,
            .sendId = send.ownerId,
            .recvId = targetId,
            .type = "25",
            .content = Json(content).encode(),
            .timestamp = now,
            .isRead = true,
            .isSelf = true,
            .status = MessageStatus::sent,
            .messageType = int(MessageType::RedPacket),
            .sendTime = now};
}

Task<std::optional<RedPacketDetail>> RedPacketSender::send(RedPacketSend send)
{
    return pay<RedPacketDetail>(
        RedPacketApiService::sendRedPacket(send.param), {.failed = "发送红包失败: ", .done = "红包发送成功"},
        send.ownerId, [send](const RedPacketDetail& packet) { return redPacketMessageRow(send, packet, nowMs()); });
}

} // namespace ondrel
