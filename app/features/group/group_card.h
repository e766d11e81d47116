#pragma once

#include "core/common/json.h"
#include "features/message/forward/forward_request.h"

namespace ondrel {

/// A group shared into other chats as a card: `groupId` with or without "group_", `group` the group object that the
/// sharing screen holds (absent when it has none).
MessageEntity groupCardMessage(const QString& groupId, const Json& group);
/// What the forward selector takes to send that card.
ForwardRequest groupCardRequest(const QString& groupId, const Json& group);

} // namespace ondrel
