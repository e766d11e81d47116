/*
 * Chooses the handler for an incoming frame and carries out its event. `handlerFor` maps the
 * frame's type to a member function, which writes to the store, asks for a synchronisation or ends
 * the session. What depends on a write, such as marking a person stale or publishing a wallet
 * change, comes after it has succeeded. Refreshes of contacts, groups and members are started
 * without being awaited, so their handlers do not wait for the server.
 */
#include "core/common/clock.h"
#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "core/database/group_member_store.h"
#include "core/database/group_store.h"
#include "core/database/message_store.h"
#include "core/database/session_store.h"
#include "services/account/account_providers.h"
#include "services/account/current_user_notifier.h"
#include "services/api/group_api_service.h"
#include "services/dispatch/event_authority.h"
#include "services/dispatch/frame_dispatcher.h"
#include "services/dispatch/money_event.h"
#include "services/message/group_top_message_notifier.h"
#include "services/message/session_preview_coalescer.h"
#include "services/money/fund_status_manager.h"
#include "services/people/group_directory.h"
#include "services/people/group_members.h"
#include "services/people/people_directory.h"
#include "services/sync/sync_changes.h"
#include "services/sync/sync_rows.h"
#include "services/sync/sync_service.h"

namespace ondrel {

namespace {

// A job of the store: checks the recall against the stored message, works out whose name the
// notice shows and hands both to the store.
void applyRecall(Db& db, const Frame& frame)
{
    store::Recall recall{.sessionId = frame.sessionId(),
                         .messageId = recalledMessageId(frame),
                         .sendId = frame.senderId(),
                         .timestamp = frame.field("sendTime", "createTime").optTime()};
    if (recall.messageId.isEmpty() || recall.sessionId.isEmpty())
        return;
    const auto target = store::getMessageByMessageId(db, frame.owner, recall.messageId);
    const bool inGroup = SessionIdUtil::isGroup(recall.sessionId);
    // A message that is stored under another conversation than the frame's is left alone. One that
    // is not stored at all goes on, since there is nothing to compare.
    if (target && !SessionIdUtil::matches(target->sessionId, recall.sessionId, frame.owner))
        return;
    // The order decides the name. The account's own recall comes first; then, in a group, a sender
    // other than the author is shown as "管理员", so 7 recalling a message of 9 gets that title even
    // with a nickname in the frame. The nickname serves for the group's remaining cases, and a
    // one-to-one recall by the other side leaves the name unset.
    if (frame.isOwn())
        recall.recallerName = store::selfRecaller;
    else if (inGroup && target && target->sendId != recall.sendId)
        recall.recallerName = "管理员";
    else if (const QString name = frame.field("sendNickName").text(); inGroup && !name.isEmpty())
        recall.recallerName = name;
    store::recallMessage(db, frame.owner, recall);
}

void replaceInvitationCard(Db& db, const Frame& frame)
{
    const QString id = frame.field("id").text();
    // The card may be stored under either form: for "42", first "42" and then "invite_42" is
    // looked up, and the first that is an invitation card is replaced.
    for (const QString& messageId : {id, "invite_" + id}) {
        auto card = store::getMessageByMessageId(db, frame.owner, messageId);
        // Without content in the frame the card keeps what it shows.
        if (card && isType(card->type, MessageType::GroupInviteCard) && frame.payload["content"].isPresent()) {
            // Only the content changes; the rest of the row is saved as it was read.
            card->content = frame.payload["content"].text();
            return store::saveMessage(db, *card);
        }
    }
}

/// What changes a conversation's row must come after the messages that are still waiting for it.
void flushPreview(const Frame& frame)
{
    SessionPreviewCoalescer::instance().flushSession(frame.sessionId(), frame.owner);
}

} // namespace

// Gives null for a type that has no handler in the table; the caller has to expect that.
FrameDispatcher::Handler FrameDispatcher::handlerFor(const Frame& frame)
{
    using enum MessageType;
    using D = FrameDispatcher;
    static constexpr std::pair<MessageType, Handler> handlers[] = {
        {Recall, &D::onRecall},
        {ReadElsewhere, &D::onReadElsewhere},
        {ReadReceipt, &D::onReadReceipt},
        {Money, &D::onMoney},
        {TopMessage, &D::onGroupChanged},
        {AccountBanned, &D::onSignInEnded},
        {AccountUnregistered, &D::onSignInEnded},
        {SignInRevoked, &D::onSignInEnded},
        {FriendRequestApproved, &D::onFriendRequestApproved},
        {FriendRequestRejected, &D::onNeedsSync},
        {FriendAdded, &D::onNeedsSync},
        {FriendChanged, &D::onFriendChanged},
        {FriendDeleted, &D::onFriendDeleted},
        {SessionChanged, &D::onNeedsSync},
        {GroupRequestApproved, &D::onGroupJoined},
        {GroupInvitation, &D::onInvitation},
        {GroupInvitationUpdated, &D::onInvitationUpdated},
        {GroupCreated, &D::onGroupJoined},
        {GroupLeft, &D::onGroupLeft},
        {GroupAllMuted, &D::onGroupAllMuted},
        {GroupMemberMuted, &D::onGroupMemberMuted},
        {GroupChanged, &D::onGroupChanged},
        {GroupMembersChanged, &D::onGroupMembersChanged},
    };
    // Compares the type alone; the frame's command matters only for the check below.
    const auto* found = std::ranges::find(handlers, MessageType(frame.type), &std::pair<MessageType, Handler>::first);
    if (found == std::end(handlers))
        return nullptr;
    // A chat message is another user's input: whatever type it claims, it cannot speak for the service.
    const bool isChat = frame.command == SocketCommand::PrivateMessage || frame.command == SocketCommand::GroupMessage;
    // A private message of type `AccountBanned` gets null, while the same type under a command
    // that is no chat gets `onSignInEnded`.
    return isChat && found->second == &D::onSignInEnded ? nullptr : found->second;
}

Task<> FrameDispatcher::onRecall(Frame frame)
{
    flushPreview(frame);
    return db().write(applyRecall, frame);
}

Task<> FrameDispatcher::onReadElsewhere(Frame frame)
{
    flushPreview(frame);
    // Clears the unread count of what this account received; `onReadReceipt` below marks what it
    // sent.
    return db().write(store::clearUnreadCount, frame.owner, frame.sessionId());
}

Task<> FrameDispatcher::onReadReceipt(Frame frame)
{
    return db().write(store::markSentMessagesAsRead, frame.owner, frame.sessionId());
}

Task<> FrameDispatcher::onMoney(Frame frame)
{
    // The store job reports what it found, and the steps below act only on the parts of the
    // outcome that are filled.
    const MoneyOutcome outcome = co_await db().write(applyMoneyEvent, frame);
    if (!outcome.claimedPacketId.isEmpty())
        FundStatusManager::instance().markRedPacketClaimed(outcome.claimedPacketId, frame.owner);
    if (!outcome.claimedTransferId.isEmpty())
        FundStatusManager::instance().markTransferClaimed(outcome.claimedTransferId, frame.owner);
    if (const auto& message = outcome.message)
        SessionPreviewCoalescer::instance().schedule(frame.owner, message->sessionId, *message, false);
    // Published for each money event whose job succeeded, even when the outcome is empty.
    walletChanged.publish();
}

Task<> FrameDispatcher::onSignInEnded(Frame frame)
{
    const bool replaced = frame.command == SocketCommand::ForcedOffline;
    // Being replaced by another device is told by the command and outranks the type; every type
    // but a ban then gets the general text.
    const QString fallback = replaced                                                ? "您的账号已在其他设备登录"
                             : MessageType(frame.type) == MessageType::AccountBanned ? "您的账号已被封禁"
                                                                                     : "登录已失效，请重新登录";
    // The service's own words are taken from the data when that is a bare text, else from its
    // fields. The fallback stands in when they are missing, empty or no text.
    const Json given = frame.data.isText() ? frame.data : frame.field("message", "content");
    CurrentUserNotifier::instance().endSession(given.isText() && !given.text().isEmpty() ? given.text() : fallback);
    co_return;
}

Task<> FrameDispatcher::onNeedsSync(Frame frame)
{
    SyncService::instance().triggerSync(frame.owner);
    // Makes this function a coroutine, which its `Task<>` needs as nothing in it is awaited. The
    // synchronisation runs on by itself.
    co_return;
}

Task<> FrameDispatcher::onFriendRequestApproved(Frame frame)
{
    // Not awaited: the handler ends while the two steps of the refresh go on.
    refreshContacts(frame.owner);
    co_return;
}

Task<> FrameDispatcher::refreshContacts(QString owner)
{
    // The contacts come first; when this throws, the synchronisation is not started from here.
    co_await SyncService::instance().triggerContactsBootstrap(owner);
    co_await SyncService::instance().triggerSync(owner);
}

Task<> FrameDispatcher::onFriendChanged(Frame frame)
{
    co_await db().write(store::saveFriendFromJson, frame.owner, frame.field("friend"));
    // After the write, since a reader prompted earlier could still meet the old row.
    people().markStale(frame.friendId());
}

Task<> FrameDispatcher::onFriendDeleted(Frame frame)
{
    // `false` keeps the chat, of which only the friendship has ended.
    co_await db().write(store::localDeleteFriend, frame.owner, frame.friendId(), false);
    people().markStale(frame.friendId());
}

Task<> FrameDispatcher::onInvitation(Frame frame)
{
    SyncService::instance().syncGroupInviteRequests(frame.owner);
    co_return;
}

Task<> FrameDispatcher::onInvitationUpdated(Frame frame)
{
    return db().write(replaceInvitationCard, frame);
}

Task<> FrameDispatcher::onGroupJoined(Frame frame)
{
    // Puts the conversation into the store from the frame's own name and picture, before the
    // synchronisation is asked for the rest.
    co_await db().write(store::ensureGroupSession, frame.groupId(), frame.field("groupName", "name").text(),
                        frame.field("groupHeadImage", "headImage").text(), frame.owner);
    co_await onNeedsSync(frame);
}

Task<> FrameDispatcher::onGroupLeft(Frame frame)
{
    return db().write(store::markGroupAsQuit, frame.owner, frame.groupId());
}

Task<> FrameDispatcher::onGroupAllMuted(Frame frame)
{
    return db().write(store::updateGroupAllMuted, frame.owner, frame.groupId(), frame.field("isMuted").flag());
}

Task<> FrameDispatcher::onGroupMemberMuted(Frame frame)
{
    return db().write([frame](Db& db) {
        // One job covers the whole list, with the same flag for each: ids 3 and 5 give two
        // updates, and an empty list none.
        for (const QString& userId : sync::idsIn(frame.field("userIds")))
            store::updateGroupMemberMuted(db, frame.owner, frame.groupId(), userId, frame.field("isMuted").flag());
    });
}

Task<> FrameDispatcher::onGroupChanged(Frame frame)
{
    // Both types reload the group, but only a pinned-message event also announces the pinned
    // message.
    refreshGroup(frame.groupId(), MessageType(frame.type) == MessageType::TopMessage);
    co_return;
}

Task<> FrameDispatcher::refreshGroup(QString groupId, bool announcePinned)
{
    const Json info = co_await groups().refresh(groupId, true);
    const Json pinned = info["topMessage"];
    // An answer that is no object announces nothing. One without a pinned message announces none,
    // which tells listeners that it was taken down.
    if (announcePinned && info.isObject())
        GroupTopMessageNotifier::instance().notifyTopMessageChanged(
            groupId, pinned.isObject() ? std::optional(pinned.object()) : std::nullopt);
}

Task<> FrameDispatcher::onGroupMembersChanged(Frame frame)
{
    // Started only: the signal and the synchronisation below do not wait for the member list.
    refreshMembers(frame.owner, frame.groupId());
    groupMembersChanged.publish(frame.groupId());
    return onNeedsSync(frame);
}

Task<> FrameDispatcher::refreshMembers(QString owner, QString groupId)
{
    // The call below names no account, so a frame of an account that is no longer the current one
    // must stop here.
    if (owner == currentUserId())
        co_await members().sync(groupId, true);
}

} // namespace ondrel
