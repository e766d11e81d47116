#pragma once

#include "core/common/json.h"
#include "services/message/chat_message.h"

/// What a message is, and what may be done with it.
namespace ondrel::MessageRules {

/// The canonical name of its kind; "recall" once it has been recalled.
QString kindOf(const MessageEntity& message);
/// A red packet or a transfer.
bool isMoney(const MessageEntity& message);
bool isRechargeCard(const MessageEntity& message);
std::optional<QString> getMessageNotForwardableReason(const MessageEntity& message);

/// What the row alone tells of its bubble: no sender's name and no quote.
ChatMessage plainChatMessage(const MessageEntity& message);
/// The bubble skin that a profile or a message's extra data names; empty for none.
QString bubbleSkinOf(const Json& object);

} // namespace ondrel::MessageRules
