/*
 * Keeps a process-wide stack of the chats on screen, with the user each was entered for. An id is
 * looked up from the newest entry back, compared through `SessionIdUtil::matches` and not as plain
 * text.
 */
#include "services/message/active_chat_session.h"

#include "core/common/process_wide.h"
#include "core/common/session_id_util.h"

namespace ondrel::ActiveChatSession {

namespace {

struct ActiveEntry {
    QString sessionId;
    QString userId;
};

QList<ActiveEntry>& stack()
{
    static ProcessWide<QList<ActiveEntry>> entries;
    return entries.get();
}

qsizetype newestMatch(const QString& sessionId)
{
    qsizetype index = stack().size() - 1;
    while (index >= 0 && !SessionIdUtil::matches(stack()[index].sessionId, sessionId, stack()[index].userId))
        --index;
    return index;
}

} // namespace

void enter(const QString& sessionId, const QString& userId)
{
    // A chat entered twice stands here twice, so it stays open until `leave` has been called
    // twice.
    stack().append({sessionId, userId});
}

void leave(const QString& sessionId)
{
    if (const qsizetype index = newestMatch(sessionId); index >= 0)
        stack().removeAt(index);
}

bool isOpen(const QString& sessionId)
{
    return newestMatch(sessionId) >= 0;
}

QStringList openSessionIds()
{
    QStringList ids;
    for (const ActiveEntry& entry : stack())
        ids.append(entry.sessionId);
    return ids;
}

} // namespace ondrel::ActiveChatSession
