#include "core/common/clock.h"
#include "core/common/message_type.h"
#include "core/common/session_id_util.h"
#include "core/database/db.h"
#include "core/database/message_store.h"
#include "core/database/session_store.h"
#include "core/people/profile.h"

namespace ondrel::store {

namespace {

constexpr int tipCode = int(MessageType::TextTip);
constexpr int maxUnreadCount = 999'999;

QString nameOfRecaller(Db& db, const QString& owner, const Recall& recall)
{
    if (recall.sendId.isEmpty())
        return {};
    const auto name =
        SessionIdUtil::isGroup(recall.sessionId)
            ? db.value<QString>("SELECT coalesce(nullif(remark_nick_name, ''), show_nick_name) FROM group_members "
                                "WHERE user_id = ? AND group_id = ? AND member_user_id = ?",
                                owner, SessionIdUtil::groupIdOf(recall.sessionId), recall.sendId)
            : db.value<QString>("SELECT coalesce(nullif(remark_nick_name, ''), nullif(show_nick_name, ''), nickname) "
                                "FROM friends WHERE user_id = ? AND friend_id = ?",
                                owner, recall.sendId);
    return name.value_or(QString());
}

QString nameOfSender(Db& db, const MessageEntity& message)
{
    QString name = Profile::senderOf(Json::parse(message.extraJson.value_or(QString()))).nickname;
    if (!name.isEmpty())
        return name;
    return db.value<QString>("SELECT nickname FROM users WHERE user_id = ?", message.sendId).value_or(QString());
}

QString tipText(Db& db, const QString& owner, const Recall& recall, const std::optional<MessageEntity>& target)
{
    QString name = recall.recallerName == unknownRecaller ? nameOfRecaller(db, owner, recall) : recall.recallerName;
    if (name.isEmpty() && target)
        name = nameOfSender(db, *target);
    return (name.isEmpty() ? unknownRecaller : name) + "撤回了一条消息";
}

/// Stands in for a message that was never stored.
MessageEntity missingTarget(const QString& owner, const Recall& recall)
{
    const qint64 time = recall.timestamp.value_or(nowMs());
    return {.userId = owner,
            .messageId = recall.messageId,
            .sessionId = recall.sessionId,
            .sendId = recall.sendId,
            .recvId = recall.sessionId,
            .timestamp = time,
            .isSelf = !recall.sendId.isEmpty() && recall.sendId == owner,
            .sendTime = time};
}

} // namespace

void recallMessage(Db& db, const QString& owner, const Recall& recall)
{
    const auto target = db.first<MessageEntity>(sql::ownerOnly + " AND message_id = ?2", owner, recall.messageId);
    MessageEntity tip = target.value_or(missingTarget(owner, recall));
    tip.type = QString::number(tipCode);
    tip.messageType = tipCode;
    tip.content = tipText(db, owner, recall, target);
    tip.isRead = true;
    tip.status = MessageStatus::recalled;
    db.upsert(tip);

    auto session = getSession(db, owner, recall.sessionId);
    if (!session)
        return;
    if (target && !target->isRead && !target->isSelf)
        session->unreadCount = std::clamp(session->unreadCount - 1, 0, maxUnreadCount);
    if (session->lastMessageId == recall.messageId)
        session->lastMessage = session->lastMessageContent = tip.content;
    db.upsert(*session);
}

} // namespace ondrel::store
