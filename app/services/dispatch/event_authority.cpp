/*
 * Judges by the type of a user's chat frame, its sender and the rows in the store whether the
 * event may be applied. Frames of any other kind pass at once. Group rights are looked up by
 * `leads` in the account's own copy of the group.
 */
#include "services/dispatch/event_authority.h"

#include "core/common/session_id_util.h"
#include "core/database/group_member_store.h"
#include "core/database/group_store.h"
#include "core/database/message_store.h"

namespace ondrel {

namespace {

bool leads(Db& db, const Frame& frame, const QString& groupId, const QString& userId)
{
    if (groupId.isEmpty())
        return false;
    // The owner is known from the group itself, so a missing member row does no harm.
    if (const auto group = store::getGroupSummary(db, frame.owner, groupId); group && group->ownerId == userId)
        return true;
    const auto member = store::getGroupMember(db, frame.owner, groupId, userId);
    // A manager who has quit no longer counts.
    return member && member->isManager && !member->quit;
}

} // namespace

QString recalledMessageId(const Frame& frame)
{
    // The event has an id of its own; its content is that of the message.
    return frame.field("recallMessageId").orElse(frame.payload["content"]).text();
}

bool mayAct(Db& db, const Frame& frame)
{
    if (!frame.isUserChat())
        return true;
    using enum MessageType;
    const QString sender = frame.senderId();
    switch (MessageType(frame.type)) {
    case Recall: {
        const QString sessionId = frame.sessionId();
        // When the message is not stored, its sender cannot be compared: only someone who leads
        // the group may then recall it, and in a one-to-one chat nobody.
        const auto target = store::getMessageByMessageId(db, frame.owner, recalledMessageId(frame));
        return (target && target->sendId == sender) ||
               (SessionIdUtil::isGroup(sessionId) && leads(db, frame, SessionIdUtil::groupIdOf(sessionId), sender));
    }
    case GroupLeft: return sender == frame.owner || leads(db, frame, frame.groupId(), sender);
    case GroupAllMuted:
    case GroupMemberMuted: return leads(db, frame, frame.groupId(), sender);
    case FriendDeleted: return frame.friendId() == sender;
    case FriendChanged:
        // Both ids must be the sender's, because `onFriendChanged` saves the object inside. A
        // frame from 5 that names friend 5 but carries the object of 7 is refused.
        return frame.friendId() == sender && frame.field("friend").first("id", "friendId", "userId").text() == sender;
    case Money:
    case GroupInvitationUpdated: return false;
    // Types without a case pass, so a new one whose sender matters needs its own case.
    default: return true;
    }
}

} // namespace ondrel
