#pragma once

#include "core/database/entities.h"

namespace ondrel {

enum class ChatType { Single, Group };

/// What one bubble shows. A text that does not apply is empty.
struct ChatMessage {
    QString id;
    QString senderId;
    QString senderName;
    QString senderAvatar;
    QString avatarAccessory;
    QString bubbleUrl;
    /// "vip", "svip" or "zhizunvip".
    QString vipBadge;
    /// "群主" or "管理员".
    QString roleLabel;
    bool isLiang = false;
    QString content;
    QString timeText;
    bool isSelf = false;
    bool isRead = false;
    /// As `normalizeMessageType` gives it.
    QString type = "text";
    QString quoteText;
    QString quoteSenderName;
    QString quoteMediaUrl;
    QString quoteType;
    QString quotedMessageId;
    QString extraJson;
    int status = MessageStatus::sent;

    bool operator==(const ChatMessage&) const = default;
};

} // namespace ondrel
