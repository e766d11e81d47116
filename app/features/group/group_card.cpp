/*
 * Turns a group object into a message entity of the user's own and wraps it for the forward
 * selector. Both functions only build values: nothing is sent or stored here. The request is
 * derived from the finished card, so its session id can't differ from the card's.
 */
#include "features/group/group_card.h"

#include "core/common/clock.h"
#include "core/common/message_type.h"
#include "core/common/session_id_util.h"
#include "services/account/account_providers.h"

namespace ondrel {

MessageEntity groupCardMessage(const QString& groupId, const Json& group)
{
    // Removes each "group_" in the id, wherever it stands: "group_7" and "7" both give "7", for
    // the content and the session id alike.
    const QString bare = QString(groupId).remove(QStringLiteral("group_"));
    // The keys stand in the order that every reader expects, which is also the alphabetical one that Qt writes.
    const QJsonObject content{{"groupId", idValue(bare)},
                              {"groupName", group.firstFilled("name", "groupName").text("群聊")},
                              {"headImage", group.firstFilled("headImageThumb", "headImage").text()}};
    const QString me = currentUserId();
    // A single clock reading serves as message id, timestamp and send time, so the three agree.
    const qint64 now = nowMs();
    return {.userId = me,
            .messageId = QString::number(now),
            .sessionId = SessionIdUtil::ofGroup(bare),
            .sendId = me,
            .type = "GROUP_CARD",
            .content = Json(content).encode(),
            .timestamp = now,
            .isRead = true,
            .isSelf = true,
            .status = MessageStatus::sent,
            .messageType = int(MessageType::GroupCard),
            .sendTime = now};
}

ForwardRequest groupCardRequest(const QString& groupId, const Json& group)
{
    const MessageEntity card = groupCardMessage(groupId, group);
    return {{card}, card.sessionId, true, ForwardType::single};
}

} // namespace ondrel
