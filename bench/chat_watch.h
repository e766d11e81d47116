#pragma once

#include "features/message/chat/chat_message_list.h"
#include "paint_watch.h"

namespace ondrel {

/// Calls back once the messages of a chat have been painted.
class ChatWatch : public PaintWatch<ChatMessageList> {
public:
    ChatWatch(const QString& sessionId, std::function<void()> painted)
        : PaintWatch(
              [sessionId](const ChatMessageList& list) {
                  return !list.messages().isEmpty() && list.messages().first().sessionId == sessionId;
              },
              std::move(painted))
    {}
};

} // namespace ondrel
