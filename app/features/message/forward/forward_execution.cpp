/*
 * Carries out a forward once the receivers are known. executeForward checks the request, turns the
 * keys into targets in one database read, and then takes one of three paths: a contact card,
 * single messages, or one merged record. The first two share sendToAll, which sends a message to a
 * target at a time and keeps a tally; the merged path makes a single server call for all
 * receivers. Each path sends to the server first, stores local copies afterwards and reports by
 * toast.
 */
#include "features/message/forward/forward_execution.h"

#include "core/common/log.h"
#include "core/common/process_wide.h"
#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/session_store.h"
#include "features/message/forward/merge_reply.h"
#include "services/account/account_providers.h"
#include "services/api/message_api_service.h"
#include "services/message/forwarded_copies.h"
#include "services/message/message_rules.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

QString chatTypeOf(const ForwardTarget& target)
{
    return target.isGroup ? "GROUP" : "PRIVATE";
}

// Cuts everything up to the last "Error: ", and looks for "Exception: " only if that is absent.
// "SocketException: Error: timed out" becomes "timed out", and so does "Exception: timed out".
// Text with neither mark is returned unchanged.
QString withoutErrorClass(const QString& text)
{
    for (const QLatin1String mark : {QLatin1String("Error: "), QLatin1String("Exception: ")})
        if (const qsizetype at = text.lastIndexOf(mark); at >= 0)
            return text.mid(at + mark.size()).trimmed();
    return text;
}

// The first message that may not be forwarded blocks the whole request, so nothing is sent in
// part. A card carries its own content and skips the check.
std::optional<QString> refusalOf(const ForwardRequest& request)
{
    if (request.card)
        return std::nullopt;
    for (const MessageEntity& message : request.messages)
        if (const auto reason = MessageRules::getMessageNotForwardableReason(message))
            return reason;
    return std::nullopt;
}

} // namespace

int resolveMessageType(const MessageEntity& message)
{
    // Text doubles as the default code, so only then is the type text consulted; a type text that
    // cannot be parsed leaves the message as Text.
    if (MessageType(message.messageType) != MessageType::Text)
        return message.messageType;
    return int(parseMessageType(message.type).value_or(MessageType::Text));
}

ForwardExecution& ForwardExecution::instance()
{
    static ProcessWide<ForwardExecution> one;
    return one.get();
}

Task<bool> ForwardExecution::executeForward(ForwardRequest request, QStringList keys)
{
    // Ends without a toast, unlike the refusals below.
    if (currentUserId().isEmpty() || keys.isEmpty())
        co_return false;
    if (const auto refusal = refusalOf(request)) {
        ToastUtil::show(*refusal);
        co_return false;
    }
    ToastUtil::show(request.card ? "发送中..." : "转发中...");
    try {
        // All keys are resolved before the first send, so a failing read ends the run with nothing
        // sent.
        const Targets targets = co_await db().read(buildTargets, currentUserId(), keys);
        if (request.card)
            co_await recommend(*request.card, targets);
        else if (request.forwardType == ForwardType::merge)
            co_return co_await forwardMerged(request, targets);
        else
            co_await forwardOneByOne(request.messages, targets);
        // Reached even if each single send failed, because sendToAll has already caught and
        // counted those. The merged path returns its own result instead.
        co_return true;
    } catch (const std::exception& error) {
        ToastUtil::show("转发失败: " + withoutErrorClass(errorText(error)));
    }
    co_return false;
}

Task<> ForwardExecution::recommend(RecommendedContact card, Targets targets)
{
    // A missing name or picture is written as JSON null, so the content has all three keys in any
    // case.
    const auto orNull = [](const std::optional<QString>& text) { return text ? QJsonValue(*text) : QJsonValue(); };
    const QJsonObject content{
        {"userId", card.userId}, {"nickName", orNull(card.nickName)}, {"headImage", orNull(card.headImage)}};
    const MessageEntity message{.type = QString::number(int(MessageType::UserCard)),
                                .content = Json(content).encode(),
                                .messageType = int(MessageType::UserCard)};
    const Tally tally = co_await sendToAll({message}, targets, "[Recommend Card ERROR] %1");
    ToastUtil::show(tally.failed == 0 ? "名片推荐成功"
                                      : QString("名片发送成功 %1 个，失败 %2 个").arg(tally.sent).arg(tally.failed));
}

Task<> ForwardExecution::forwardOneByOne(QList<MessageEntity> messages, Targets targets)
{
    const Tally tally = co_await sendToAll(messages, targets, "[_executeForward ERROR] %1");
    ToastUtil::show(tally.failed == 0 ? "转发成功"
                                      : QString("成功转发 %1 条，失败 %2 条").arg(tally.sent).arg(tally.failed));
}

Task<ForwardExecution::Tally> ForwardExecution::sendToAll(QList<MessageEntity> messages, Targets targets,
                                                          const char* failureLog)
{
    Tally tally;
    // Sends are awaited one after another, message by message, so each chat is sent the messages
    // in the order of the list. Two messages to three targets make six sends, and the tally counts
    // sends, not chats.
    for (const MessageEntity& message : std::as_const(messages)) {
        for (const ForwardTarget& target : std::as_const(targets)) {
            // The try sits inside both loops so that one failure does not stop the rest. It covers
            // the server call and the local copy alike; an exception from either counts as failed.
            try {
                co_await send(message, target);
                ++tally.sent;
            } catch (const std::exception& error) {
                debugLog(failureLog, errorText(error));
                ++tally.failed;
            }
        }
    }
    co_return tally;
}

Task<> ForwardExecution::send(MessageEntity message, ForwardTarget target)
{
    const int type = resolveMessageType(message);
    const Json answer =
        co_await MessageApiService::sendMessage(message.content, currentUserId(), target.targetSessionId,
                                                target.isGroup ? SessionType::group : SessionType::oneToOne, type);
    // The stored copy gets the type that was sent, not a 0 left in the original. The message is a
    // by-value parameter, so the caller's list is untouched.
    message.messageType = type;
    co_await ForwardedCopies::instance().storeSent(message, target.localSessionId,
                                                   target.isGroup ? QString() : QString::number(target.targetId),
                                                   answer["data"].orElse(answer));
}

Task<bool> ForwardExecution::forwardMerged(ForwardRequest request, Targets targets)
{
    // resolveForwardTarget tells groups by their prefixed key. A group's id must therefore be
    // prefixed first, or it would be resolved as a person.
    const QString sourceKey =
        request.isGroup ? SessionIdUtil::ofGroup(request.sourceSessionId) : request.sourceSessionId;
    const ForwardTarget source = co_await db().read(resolveForwardTarget, currentUserId(), sourceKey);
    // An id that is no number resolves to 0. One such chat, source or receiver, cancels the merge
    // for all receivers before the server is called.
    const auto isUnknown = [](const ForwardTarget& chat) { return chat.targetId < 1; };
    if (isUnknown(source) || std::ranges::any_of(targets, isUnknown)) {
        ToastUtil::show("目标或源会话识别失败，无法完成转发");
        co_return false;
    }

    QStringList messageIds;
    for (const MessageEntity& message : std::as_const(request.messages))
        messageIds.append(message.messageId);
    QJsonArray receivers;
    for (const ForwardTarget& target : std::as_const(targets))
        receivers.append(QJsonObject{{"chatType", chatTypeOf(target)}, {"targetId", target.targetId}});
    const QJsonObject from{{"chatType", chatTypeOf(source)}, {"chatId", source.targetId}};
    const MergeReply reply(co_await MessageApiService::forwardMerge(messageIds, from, receivers), targets.size());
    ToastUtil::show(reply.toast);

    QList<qint64> groupIds;
    for (const ForwardTarget& target : std::as_const(targets))
        if (target.isGroup)
            groupIds.append(target.targetId);
    co_await ForwardedCopies::instance().storeMerged(reply.messages, groupIds);
    // Also reached when the reply reports trouble with some receivers; that shows in its toast,
    // not in this result.
    co_return true;
}

} // namespace ondrel
