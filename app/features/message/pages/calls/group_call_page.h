#pragma once

#include "features/message/pages/calls/call_route_page.h"
#include "features/message/pages/calls/group_call.h"
#include "shared/navigation/router.h"

namespace ondrel {

/// The route "/chat_group_video". It draws nothing: after its first frame it puts a new call into the call overlay,
/// or, while a call runs (the overlay brings a minimised one back), only stands in for it. Going back from it
/// minimises the call.
class ChatGroupVideoPage : public CallRoutePage {
public:
    explicit ChatGroupVideoPage(GroupCallOptions options);

    /// The query's "groupId", "inviterId", "userInfos" ("[]" unless given), and "isHost" and "autoAccept", true only
    /// for "true".
    static GroupCallOptions optionsOf(const RouteRequest& request);

private:
    Task<> showCall();

    GroupCallOptions m_options;
};

} // namespace ondrel
