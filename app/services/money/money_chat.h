#pragma once

#include "core/common/json.h"

namespace ondrel {

/// The chat that a payment goes to, as the opener of a send page names it in the route's extra object.
struct MoneyChat {
    /// Anything but an object names no chat.
    static MoneyChat fromExtra(const Json& extra);

    QString sessionId;
    bool isGroup = false;
    /// The group, or the other user of a one-to-one chat.
    QString targetId;
    /// The group's members, for a red packet's first count.
    int groupMemberCount = 1;
};

} // namespace ondrel
