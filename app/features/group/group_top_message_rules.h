#pragma once

#include "core/common/json.h"
#include "core/database/entities.h"

namespace ondrel {

/// Who sent the pinned message, as the message names them.
struct PinnedSender {
    QString userId;
    QString name;
    QString avatar;
    QString frame;
    int vipLevel = 0;
    bool isLiang = false;

    /// The member's row fills what the message leaves open; a name still empty becomes "群成员".
    void complete(const std::optional<GroupMemberEntity>& member);
    bool isComplete() const { return !name.isEmpty() && !avatar.isEmpty() && vipLevel != 0; }
};
PinnedSender pinnedSenderOf(const Json& message);

/// What the page draws of the pinned message's content.
struct PinnedContent {
    enum class Kind { text, image, video, sticker, file };

    Kind kind = Kind::text;
    /// The picture, the video, or the sticker.
    QString url;
    QString poster;
    /// A file's name and size.
    QString name;
    QString size;
    QString text;
};
PinnedContent pinnedContentOf(const Json& message);

/// "MM-dd" in local time; empty without a usable time.
QString pinnedDateText(const Json& message);

} // namespace ondrel
