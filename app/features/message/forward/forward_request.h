#pragma once

#include "core/database/entities.h"

#include <QList>

namespace ondrel {

enum class ForwardType { single, oneByOne, merge };

/// The extra with which a chat opens "/forward_selector".
struct ForwardRequest {
    /// In the order in which they were selected.
    QList<MessageEntity> messages;
    QString sourceSessionId;
    bool isGroup = false;
    ForwardType forwardType = ForwardType::oneByOne;
};

} // namespace ondrel
