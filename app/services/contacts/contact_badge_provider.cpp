/*
 * Counts requests that wait for the user. EventParties finds out who an event is from and for, and
 * countEvent uses that and the event's type to move one of two counters up or down by one.
 */
#include "services/contacts/contact_badge_provider.h"

#include "core/common/message_type.h"
#include "core/common/process_wide.h"
#include "services/account/account_providers.h"

namespace ondrel {

// The content's own ids go before those of the payload and the data around it. If no receiver is
// named the text is empty, which countEvent takes as meant for this user.
EventParties EventParties::of(const Json& payload, const Json& data)
{
    const Json content = payload["content"];
    return {content["sendId"].orElse(payload["sendId"]).orElse(data["sendId"]).orElse(payload["fromId"]).text(),
            content["recvId"]
                .orElse(payload["recvId"])
                .orElse(data["recvId"])
                .orElse(payload.first("toId", "inviteeId"))
                .text()};
}

ContactBadgeNotifier& ContactBadgeNotifier::instance()
{
    static ProcessWide<ContactBadgeNotifier> one;
    return one.get();
}

// The count stops at 0. After the user has cleared the badge, an approval of an older request
// would otherwise take it to -1 and hide the next new request.
void ContactBadgeNotifier::add(int ContactBadgeState::* counter, int amount)
{
    update([&](ContactBadgeState& state) { state.*counter = std::max(0, state.*counter + amount); });
}

void ContactBadgeNotifier::countEvent(qint64 type, const EventParties& parties)
{
    using enum MessageType;
    // Requests the user sent are not counted as waiting. An approval lowers the count whoever sent
    // it, but a rejection or withdrawal only when it comes from someone else.
    const bool fromOther = parties.sender != currentUserId();
    const bool forMe = parties.receiver.isEmpty() || parties.receiver == currentUserId();
    const MessageType event = MessageType(type);
    if (event == FriendRequest && fromOther && forMe)
        incrementFriendRequests();
    else if (event == FriendRequestApproved ||
             (fromOther && (event == FriendRequestRejected || event == FriendRequestWithdrawn)))
        decrementFriendRequests();
    else if (fromOther && (event == GroupRequest || event == GroupInvitation))
        incrementGroupApplications();
    else if (event == GroupRequestApproved || event == GroupInvitationAnswered)
        decrementGroupApplications();
}

} // namespace ondrel
