#pragma once

#include "core/database/entities.h"

#include <QList>

namespace ondrel {

enum class ForwardType { single, oneByOne, merge };

struct RecommendedContact {
    QString userId;
    std::optional<QString> nickName;
    std::optional<QString> headImage;
};

/// The extra with which a chat opens "/forward_selector".
struct ForwardRequest {
    /// In the order in which they were selected.
    QList<MessageEntity> messages;
    QString sourceSessionId;
    bool isGroup = false;
    ForwardType forwardType = ForwardType::oneByOne;
    /// Sent in place of the messages. The route's query gives it: "cardUserId", "cardUserName", "cardUserAvatar".
    std::optional<RecommendedContact> card;
};

} // namespace ondrel
