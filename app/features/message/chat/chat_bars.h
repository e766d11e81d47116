#pragma once

#include "features/message/chat/chat_header.h"
#include "shared/kit/buttons.h"

namespace ondrel {

struct ChatAppBarActions {
    /// Given "voice" or "video".
    std::function<void(QString mode)> onCall;
    /// Left empty for a chat without settings.
    Action onMore;
};

/// The name, the peer's presence, and the ways to calls and settings.
QWidget* chatPageAppBar(const State<ChatHeader>& header, const QString& peerId, const ChatAppBarActions& actions);

/// Stands in the input bar's place while the user cannot write.
QWidget* chatMutedBar(const State<ChatHeader>& header);

/// The two strips under a group's header. Each hides itself while it has nothing to show.
QWidget* chatGroupNoticeBar(const State<ChatHeader>& header, Action onTap);
QWidget* chatTopMessageBar(const State<ChatHeader>& header, Action onTap);

} // namespace ondrel
