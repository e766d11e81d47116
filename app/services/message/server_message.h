#pragma once

#include "core/common/json.h"
#include "core/database/entities.h"

// The rows for the server's message objects, whichever way they came. Safe on any thread.

namespace ondrel {

/// A chat message from a history page or a pushed frame. The server's status 3 means "read", not "recalled".
MessageEntity messageFromServer(const Json& record, const QString& owner, const QString& sessionId);

/// A row of the conversation "system_notification".
MessageEntity systemNoticeFromServer(const Json& notice, const QString& owner);

/// A text message without anything to show.
bool isBlankText(const MessageEntity& message);

/// The sender as a message object names them; either text may be empty.

} // namespace ondrel
