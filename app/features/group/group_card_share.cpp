/*
 * Builds a group card as a message of the current user and opens the forward selector with it. The
 * card is made first, and the request then takes both the message and its session id from it. The
 * caller's flag decides only which navigation call carries the request; route and content stay the
 * same.
 */
#include "features/group/group_card_share.h"

#include "core/common/clock.h"
#include "core/common/message_type.h"
#include "core/common/session_id_util.h"
#include "core/people/group.h"
#include "core/people/profile.h"
#include "features/group/group_card_rules.h"
#include "services/account/account_providers.h"
#include "services/message/forward_request.h"
#include "shared/navigation/responsive_util.h"

#include <QJsonDocument>

namespace ondrel {

MessageEntity groupCardMessage(const QString& groupId, const Json& object)
{
    // The bare id goes into the content, while the session id below gets the "group_" prefix back,
    // so both forms of the argument lead to the same card.
    const QString id = SessionIdUtil::bareGroupId(groupId);
    const Group group = Group::fromJson(object);
    // The thumbnail is preferred and the full picture stands in for it; a group without a name is
    // titled "群聊".
    const QJsonObject content{{"groupId", idValue(id)},
                              {"groupName", firstFilled({group.name, "群聊"})},
                              {"headImage", firstFilled({group.avatarThumb, group.avatar})}};
    const QString user = currentUserId();
    const qint64 now = nowMs();
    return {
        .userId = user,
        .messageId = QString::number(now),
        .sessionId = "group_" + id,
        .sendId = user,
        .type = "GROUP_CARD",
        .content = QString::fromUtf8(QJsonDocument(content).toJson(QJsonDocument::Compact)),
        .timestamp = now,
        .isRead = true,
        .isSelf = true,
        .status = MessageStatus::sent,
        .messageType = int(MessageType::GroupCard),
        .sendTime = now,
    };
}

void shareGroupCard(QWidget* context, const QString& groupId, const Json& group, bool asDialogOnDesktop)
{
    const MessageEntity card = groupCardMessage(groupId, group);
    const ForwardRequest request{{card}, card.sessionId, true, ForwardType::single};
    // The layout helper needs the calling widget and a size; the router's push takes neither, so
    // `context` is unused on that path.
    if (asDialogOnDesktop)
        ResponsiveUtil::push(context, Path("/forward_selector"), request, {520, 600});
    else
        routerProvider().push(Path("/forward_selector"), request);
}

} // namespace ondrel
