#include "features/message/chat/message_actions.h"

#include "core/common/session_id_util.h"
#include "core/database/friend_store.h"
#include "core/database/group_member_store.h"
#include "features/message/chat/chat_model.h"
#include "services/api/group_api_service.h"
#include "services/auth/auth_api_service.h"
#include "services/message/chat_sender.h"
#include "services/message/group_top_message_notifier.h"
#include "services/message/message_changes.h"
#include "services/message/message_providers.h"
#include "services/message/message_rules.h"
#include "services/people/people_directory.h"
#include "services/sync/sync_service.h"
#include "shared/navigation/menu.h"
#include "shared/navigation/responsive_util.h"
#include "shared/navigation/router.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

constexpr int mostSelected = 50;

Task<> collectEach(QList<MessageEntity> messages, QString sessionId)
{
    for (const MessageEntity& message : messages)
        co_await MessageApiService::toggleCollect(true, message.messageId, sessionId);
}

Task<> pin(QString groupId, ChatMessage message, QString type)
{
    co_await GroupApiService::setTopMessage(groupId, message.id);
    GroupTopMessageNotifier::instance().notifyTopMessageChanged(groupId,
                                                                QJsonObject{{"id", message.id},
                                                                            {"messageId", message.id},
                                                                            {"sendNickName", message.senderName},
                                                                            {"senderName", message.senderName},
                                                                            {"content", message.content},
                                                                            {"type", type}});
}

Task<bool> answerInvite(Json invitation, MessageChanges::InviteAnswer answer, QString done)
{
    if (!MessageChanges::inviteIdOf(invitation).isEmpty())
        co_return co_await ToastUtil::report(MessageChanges::instance().answerInvite(invitation, answer), done,
                                             "操作失败: ");
    ToastUtil::show("未找到邀请ID");
    co_return false;
}

Task<> acceptInvite(Json invitation)
{
    const bool needAdmin = MessageChanges::awaitsApproval(invitation);
    if (co_await answerInvite(invitation, MessageChanges::InviteAnswer::accept,
                              needAdmin ? "已同意，待管理员审核" : "已同意入群"))
        SyncService::instance().triggerSync(currentUserId());
}

Task<> resend(MessageEntity message)
{
    ToastUtil::show(co_await ChatSender::instance().resendMessage(message));
}

} // namespace

MessageActions::MessageActions(ChatModel* chat, QWidget* page) : m_chat(chat), m_page(page) {}

Task<> MessageActions::onRecall(MessageEntity message)
{
    co_await ToastUtil::report(MessageChanges::instance().recall(m_chat->sessionId, message.messageId), "撤回成功",
                               "撤回失败: ");
}

Task<> MessageActions::onDelete(MessageEntity message)
{
    co_await remove({message}, "消息已删除");
}

Task<> MessageActions::deleteSelected()
{
    if (co_await remove(m_chat->selectedMessages.get(), "已批量删除"))
        m_chat->selectedMessages.set({});
}

Task<bool> MessageActions::remove(QList<MessageEntity> messages, QString done)
{
    QStringList ids;
    for (const MessageEntity& message : messages)
        ids.append(message.messageId);
    return ToastUtil::report(MessageChanges::instance().remove(m_chat->sessionId, ids), done, "删除失败: ");
}

Task<> MessageActions::onCollect(MessageEntity message)
{
    if (MessageRules::isMoney(message))
        co_return ToastUtil::show("红包和转账消息不支持收藏");
    co_await collect({message}, "已收藏");
}

Task<> MessageActions::collectSelected()
{
    return collect(m_chat->selectedMessages.get(), "批量收藏成功");
}

Task<> MessageActions::collect(QList<MessageEntity> messages, QString done)
{
    if (m_chat->header->forbids(m_chat->header->isForbidCollect))
        ToastUtil::show("群管理员已禁止收藏群消息");
    else if (std::ranges::any_of(messages, MessageRules::isRechargeCard))
        ToastUtil::show("充值类卡片消息暂不支持收藏");
    else if (std::ranges::any_of(messages, MessageRules::isMoney))
        ToastUtil::show("红包和转账消息暂不支持收藏");
    else
        co_await ToastUtil::report(collectEach(messages, m_chat->sessionId), done, "收藏失败: ");
}

Task<> MessageActions::onPinTop(MessageEntity message)
{
    if (MessageRules::isMoney(message))
        co_return ToastUtil::show("红包和转账消息不支持置顶");
    co_await ToastUtil::report(
        pin(SessionIdUtil::groupIdOf(m_chat->sessionId), m_chat->items.buildSingle(message, {}), message.type),
        "置顶成功", "置顶失败: ");
}

Task<> MessageActions::onResend(MessageEntity message)
{
    return resend(message);
}

Task<> MessageActions::onAcceptInvite(Json invitation)
{
    return acceptInvite(invitation);
}

Task<> MessageActions::onRejectInvite(Json invitation)
{
    co_await answerInvite(invitation, MessageChanges::InviteAnswer::reject, "已拒绝入群邀请");
}

Task<> MessageActions::onRecallInvite(Json invitation)
{
    co_await answerInvite(invitation, MessageChanges::InviteAnswer::recall, "已撤回邀请");
}

Task<std::optional<QString>> MessageActions::onAvatarRefresh(QString senderId)
{
    co_await people().refresh(senderId);
    const QString avatar = people().peek(senderId).avatar;
    if (avatar.isEmpty())
        co_return std::nullopt;
    m_chat->members.syncGroupMembers();
    co_return avatar;
}

void MessageActions::onToggleSelect(const MessageEntity& message)
{
    m_chat->selectedMessages.update([&](QList<MessageEntity>& selected) {
        if (selected.removeIf([&](const MessageEntity& each) { return each.id == message.id; }) > 0)
            return;
        if (selected.size() < mostSelected)
            selected.append(message);
        else
            ToastUtil::show("一次最多只能选择50条消息");
    });
}

bool MessageActions::mayForward(const QList<MessageEntity>& messages) const
{
    QStringList reasons;
    for (const MessageEntity& message : messages)
        if (const auto reason = MessageRules::getMessageNotForwardableReason(message))
            reasons.append(*reason);
    if (m_chat->header->forbids(m_chat->header->isForbidForward))
        ToastUtil::show("群管理员已禁止转发群消息");
    else if (reasons.size() == messages.size())
        ToastUtil::show(reasons.value(0, "选择的消息无法转发"));
    else if (!reasons.isEmpty())
        ToastUtil::show("选中的消息中包含发送失败或未上传成功的文件/语音，无法转发");
    else
        return true;
    return false;
}

void MessageActions::onForward(const MessageEntity& message)
{
    if (mayForward({message}))
        openForwardSelector({message}, ForwardType::oneByOne);
}

void MessageActions::showForwardOptionsBottomSheet()
{
    const QList<MessageEntity> messages = m_chat->selectedMessages.get();
    if (mayForward(messages))
        showActionSheet(m_page, {{"逐条转发", {}, [=, this] { openForwardSelector(messages, ForwardType::oneByOne); }},
                                 {"合并转发", {}, [=, this] { openForwardSelector(messages, ForwardType::merge); }}});
}

void MessageActions::openForwardSelector(const QList<MessageEntity>& messages, ForwardType type)
{
    ResponsiveUtil::push(m_page, Path("/forward_selector"),
                         ForwardRequest{messages, m_chat->sessionId, m_chat->header->isGroup, type});
}

} // namespace ondrel
