#include "features/message/chat/message_actions.h"

#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "core/database/group_member_store.h"
#include "core/database/message_store.h"
#include "features/message/chat/chat_model.h"
#include "services/api/group_api_service.h"
#include "services/auth/auth_api_service.h"
#include "services/contacts/display_names.h"
#include "services/message/chat_sender.h"
#include "services/message/group_top_message_notifier.h"
#include "services/message/message_providers.h"
#include "services/message/message_rules.h"
#include "services/sync/sync_service.h"
#include "shared/kit/menu.h"
#include "shared/navigation/responsive_util.h"
#include "shared/navigation/router.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

constexpr int mostSelected = 50;

/// Toasts the outcome, also when the chat has been closed meanwhile.
Task<bool> report(Task<> work, QString done, QString failed)
{
    try {
        co_await work;
        ToastUtil::show(done);
        co_return true;
    } catch (const std::exception& error) {
        ToastUtil::show(failed + errorText(error));
        co_return false;
    }
}

Task<> recall(MessageEntity message, QString sessionId)
{
    const QString owner = currentUserId();
    co_await MessageApiService::recallMessage(message.messageId, sessionId);
    co_await db().write(store::recallMessage, owner, store::Recall{sessionId, message.messageId, store::selfRecaller});
    showOwnChangeAtOnce(sessionId);
}

Task<> deleteStored(QStringList ids, QString sessionId)
{
    co_await db().write(store::deleteMessagesWithBlacklist, currentUserId(), ids);
    showOwnChangeAtOnce(sessionId);
}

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

Task<> storeInviteAnswer(Task<Json> request, QString inviteId, store::InviteStatus status)
{
    const QString owner = currentUserId();
    co_await request;
    co_await db().write(store::updateGroupInviteStatus, owner, inviteId, status);
}

Task<bool> answerInvite(Json invitation, Task<Json> (*send)(const QString&), store::InviteStatus status, QString done)
{
    const QString id = invitation.first("id", "requestId", "inviteId").text();
    if (!id.isEmpty())
        co_return co_await report(storeInviteAnswer(send(id), id, status), done, "操作失败: ");
    ToastUtil::show("未找到邀请ID");
    co_return false;
}

Task<> acceptInvite(Json invitation)
{
    const bool needAdmin = invitation["needAdminApprove"].isTrue();
    const int status = needAdmin ? 1 : 2;
    if (co_await answerInvite(invitation, GroupApiService::approveGroupInviteAsInvitee, {status, 2, status},
                              needAdmin ? "已同意，待管理员审核" : "已同意入群"))
        SyncService::instance().triggerSync(currentUserId());
}

Task<> resend(MessageEntity message)
{
    ToastUtil::show(co_await ChatSender::instance().resendMessage(message));
}

void saveAvatar(Db& db, const QString& owner, const QString& userId, QJsonObject profile, const QString& avatar)
{
    if (!Json(profile).first("friendId", "id", "userId").isPresent())
        profile["id"] = userId;
    store::saveFriendFromJson(db, owner, profile);
    store::updateGroupMemberGlobalAvatar(db, owner, userId, avatar);
}

} // namespace

MessageActions::MessageActions(ChatModel* chat, QWidget* page) : m_chat(chat), m_page(page) {}

Task<> MessageActions::onRecall(MessageEntity message)
{
    co_await report(recall(message, m_chat->sessionId), "撤回成功", "撤回失败: ");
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
    auto& memory = SessionMemoryManager::instance();
    if (auto cached = memory.getMessagesSync(m_chat->sessionId)) {
        cached->removeIf([&](const MessageEntity& message) { return ids.contains(message.messageId); });
        memory.updateMessages(m_chat->sessionId, *cached);
    }
    return report(deleteStored(ids, m_chat->sessionId), done, "删除失败: ");
}

Task<> MessageActions::onCollect(MessageEntity message)
{
    if (ChatPageUtils::isMoney(message))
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
    else if (std::ranges::any_of(messages, ChatPageUtils::isRechargeCard))
        ToastUtil::show("充值类卡片消息暂不支持收藏");
    else if (std::ranges::any_of(messages, ChatPageUtils::isMoney))
        ToastUtil::show("红包和转账消息暂不支持收藏");
    else
        co_await report(collectEach(messages, m_chat->sessionId), done, "收藏失败: ");
}

Task<> MessageActions::onPinTop(MessageEntity message)
{
    if (ChatPageUtils::isMoney(message))
        co_return ToastUtil::show("红包和转账消息不支持置顶");
    co_await report(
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
    co_await answerInvite(invitation, GroupApiService::rejectGroupInviteAsInvitee, {3, 3}, "已拒绝入群邀请");
}

Task<> MessageActions::onRecallInvite(Json invitation)
{
    co_await answerInvite(invitation, GroupApiService::recallGroupInvite, {4}, "已撤回邀请");
}

Task<std::optional<QString>> MessageActions::onAvatarRefresh(QString senderId)
{
    const Json profile = unwrappedProfile(co_await orElse(AuthApiService::findUserById(senderId)));
    const QString avatar = profile.first("headImage", "avatar").text();
    if (avatar.isEmpty())
        co_return std::nullopt;
    co_await succeeds(db().write(saveAvatar, currentUserId(), senderId, profile.object(), avatar));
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
        if (const auto reason = ChatPageUtils::getMessageNotForwardableReason(message))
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
