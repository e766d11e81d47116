#include "services/message/session_preview_coalescer.h"

#include "core/common/process_wide.h"
#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/session_store.h"
#include "services/message/active_chat_session.h"

namespace ondrel {

namespace {

bool supersedes(const MessageEntity& message, const MessageEntity& pending)
{
    if (message.seqNo > 0 && pending.seqNo > 0 && message.seqNo != pending.seqNo)
        return message.seqNo > pending.seqNo;
    return message.timestamp >= pending.timestamp;
}

} // namespace

SessionPreviewCoalescer& SessionPreviewCoalescer::instance()
{
    static ProcessWide<SessionPreviewCoalescer> one;
    return one.get();
}

SessionPreviewCoalescer::SessionPreviewCoalescer()
{
    // Made first, the store ends last and still takes the final flush.
    db();
}

SessionPreviewCoalescer::~SessionPreviewCoalescer()
{
    flushAll();
}

void SessionPreviewCoalescer::schedule(const QString& userId, const QString& sessionId, const MessageEntity& message,
                                       bool countsAsUnread)
{
    auto row = m_pending.find({userId, sessionId});
    if (row == m_pending.end())
        row = m_pending.insert({userId, sessionId}, {userId, sessionId, message});
    else if (supersedes(message, row->message))
        row->message = message;
    row->unreadDelta += countsAsUnread;
    if (!m_timer.isActive())
        m_timer.once(50ms);
}

Task<> SessionPreviewCoalescer::flushAll()
{
    return write(std::exchange(m_pending, {}).values());
}

Task<> SessionPreviewCoalescer::flushSession(const QString& sessionId, const QString& userId)
{
    QList<PendingSessionPreview> rows;
    for (const PendingSessionPreview& row : m_pending.values())
        if (SessionIdUtil::matches(row.sessionId, sessionId, userId.isEmpty() ? row.userId : userId))
            rows.append(m_pending.take({row.userId, row.sessionId}));
    return write(rows);
}

Task<> SessionPreviewCoalescer::write(QList<PendingSessionPreview> rows)
{
    QList<Task<bool>> writes;
    for (const PendingSessionPreview& row : rows) {
        const int unread = ActiveChatSession::isOpen(row.sessionId) ? 0 : row.unreadDelta;
        writes.append(
            succeeds(db().write(store::updateSessionOnMessage, row.userId, row.sessionId, row.message, unread)));
    }
    for (const Task<bool>& each : writes)
        co_await each;
}

} // namespace ondrel
