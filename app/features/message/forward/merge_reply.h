#pragma once

#include "core/common/json.h"

namespace ondrel {

/// What the server made of a merged forward, in whichever of its shapes it said so.
struct MergeReply {
    MergeReply(const Json& reply, qint64 receiverCount);

    QString toast;
    /// The record as it now stands in each conversation.
    QList<Json> messages;
};

} // namespace ondrel
