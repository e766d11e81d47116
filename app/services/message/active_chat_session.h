#pragma once

#include <QStringList>

/// The chats on screen. An open chat gains no unread count and plays no tip. Ids may come in any form.
namespace ondrel::ActiveChatSession {

void enter(const QString& sessionId, const QString& userId);
/// Takes back one `enter`.
void leave(const QString& sessionId);
bool isOpen(const QString& sessionId);

/// For a job on the store's thread, which cannot ask.
QStringList openSessionIds();

} // namespace ondrel::ActiveChatSession
