#pragma once

#include "core/common/task.h"
#include "core/database/entities.h"

namespace ondrel {

/// Stores a page of a chat's history as the server gave it, for `owner`. Blank texts and what was deleted or cleared
/// here are left out; the chats on screen gain no unread count. True when the page reaches back to the clearing, so
/// that nothing older is to be shown.
Task<bool> saveHistoryPage(QString owner, QString sessionId, QList<MessageEntity> page);

} // namespace ondrel
