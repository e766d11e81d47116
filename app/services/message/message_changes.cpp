/*
 * Carries out what the user does to messages and group invitations. A recall or an invitation
 * answer awaits the server before it writes to the store, so an error thrown by the server call
 * leaves the stored row as it was. A removal makes no server call: it trims the cached chat and
 * then the store. Recall and removal end by hurrying the chat's stream.
 */
#include "services/message/message_changes.h"

#include "core/common/process_wide.h"
#include "core/database/app_database.h"
#include "core/database/message_store.h"
#include "services/account/account_providers.h"
#include "services/api/group_api_service.h"
#include "services/api/message_api_service.h"
#include "services/message/message_providers.h"
#include "services/message/session_memory_manager.h"

namespace ondrel {

namespace {

struct InviteStep {
    GroupApiService::RecordAnswer send;
    store::InviteStatus status;
};

// Pairs the server call with the status to store once it succeeds. An accepted invitation gets 1
// while approval is still awaited and 2 otherwise, in the first and third places.
InviteStep stepOf(MessageChanges::InviteAnswer answer, bool awaitsApproval)
{
    const int accepted = awaitsApproval ? 1 : 2;
    switch (answer) {
    case MessageChanges::InviteAnswer::accept:
        return {GroupApiService::approveGroupInviteAsInvitee, {accepted, 2, accepted}};
    case MessageChanges::InviteAnswer::reject: return {GroupApiService::rejectGroupInviteAsInvitee, {3, 3}};
    case MessageChanges::InviteAnswer::recall: break;
    }
    return {GroupApiService::recallGroupInvite, {4}};
}

} // namespace

MessageChanges& MessageChanges::instance()
{
    static ProcessWide<MessageChanges> one;
    return one.get();
}

Task<> MessageChanges::recall(QString sessionId, QString messageId)
{
    // Read before the first suspension, so the write goes to the account that asked even if
    // another one is current when the server has answered.
    const QString owner = currentUserId();
    co_await MessageApiService::recallMessage(messageId, sessionId);
    co_await db().write(store::recallMessage, owner, store::Recall{sessionId, messageId, store::selfRecaller});
    showOwnChangeAtOnce(sessionId);
}

Task<> MessageChanges::remove(QString sessionId, QStringList messageIds)
{
    auto& memory = SessionMemoryManager::instance();
    // A chat that is not cached skips this step, and the store alone is changed.
    if (auto cached = memory.getMessagesSync(sessionId)) {
        cached->removeIf([&](const MessageEntity& message) { return messageIds.contains(message.messageId); });
        memory.updateMessages(sessionId, *cached);
    }
    co_await db().write(store::deleteMessagesWithBlacklist, currentUserId(), messageIds);
    showOwnChangeAtOnce(sessionId);
}

QString MessageChanges::inviteIdOf(const Json& invitation)
{
    return invitation.first("id", "requestId", "inviteId").text();
}

bool MessageChanges::awaitsApproval(const Json& invitation)
{
    return invitation["needAdminApprove"].isTrue();
}

Task<> MessageChanges::answerInvite(Json invitation, InviteAnswer answer)
{
    const QString owner = currentUserId();
    const QString id = inviteIdOf(invitation);
    // Thrown before any request, so a card without an id changes neither the server nor the store.
    if (id.isEmpty())
        throw Error("未找到邀请ID");
    const InviteStep step = stepOf(answer, awaitsApproval(invitation));
    co_await step.send(id);
    co_await db().write(store::updateGroupInviteStatus, owner, id, step.status);
}

} // namespace ondrel
