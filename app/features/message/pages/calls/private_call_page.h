#pragma once

#include "features/message/pages/calls/call_route_page.h"
#include "features/message/pages/calls/private_call.h"

namespace ondrel {

/// The route "/chat_private_video" of the app router. It draws nothing: after its first frame it puts a new call into
/// the call overlay, or, when the call runs already (the overlay brings a minimised call back), only stands for it.
/// Going back from it minimises the call.
class ChatPrivateVideoPage : public CallRoutePage {
public:
    explicit ChatPrivateVideoPage(PrivateCallSetup setup);

    /// What the route's query says: "mode" ("voice" unless given), "sessionId", "targetId", and "isHost" and
    /// "autoAccept", true only for "true".
    static PrivateCallSetup setupOf(const Json& query);

private:
    Task<> showCall();

    PrivateCallSetup m_setup;
};

} // namespace ondrel
