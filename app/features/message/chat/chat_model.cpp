/*
 * Opens a chat's session and keeps its read mark, selection and member data in step with the
 * message stream. The constructor registers the session and its listeners before open() starts
 * loading; the destructor unregisters it and marks it read a last time. Each loaded batch goes
 * through noteMessages, and the end of a sync loads the history again.
 */
#include "features/message/chat/chat_model.h"

#include "core/common/clock.h"
#include "services/message/active_chat_session.h"
#include "services/message/chat_sender.h"
#include "services/message/session_memory_manager.h"
#include "services/message/session_preview_coalescer.h"
#include "services/sync/sync_service.h"

namespace ondrel {

ChatModel::ChatModel(const QString& id) : sessionId(id), m_enterTimestamp(nowMs())
{
    ActiveChatSession::enter(sessionId, currentUserId());
    members.syncFailed.listen(this, [this](const QString& error) { header.noteGroupError(error); });
    members.prewarmGroupMemberMap(
        SessionMemoryManager::instance().getMessagesSync(sessionId).value_or(QList<MessageEntity>()));
    history.stream().listen(this, [this](const AsyncValue<QList<MessageEntity>>& messages) {
        if (messages.value && !messages.isLoading)
            noteMessages(*messages.value);
    });
    // What was pushed while the socket was down has to be fetched.
    isSyncingProvider().listen(this, [this](bool isSyncing) {
        if (!isSyncing)
            history.loadHistory();
    });
    open();
}

ChatModel::~ChatModel()
{
    ActiveChatSession::leave(sessionId);
    m_readMarker.markRead(true);
}

Task<> ChatModel::open()
{
    // Awaited so that the pending preview is flushed before the chat is marked read.
    co_await succeeds(SessionPreviewCoalescer::instance().flushSession(sessionId, currentUserId()));
    m_readMarker.markRead(true);
    loadSessionData();
    history.loadHistory();
}

void ChatModel::loadSessionData()
{
    header.loadSessionData();
    members.syncGroupMembers();
    ChatSender::instance().repairGapAtEnd(sessionId);
}

void ChatModel::noteMessages(const QList<MessageEntity>& messages)
{
    // A selected echo gets its id, and a selected message may be recalled.
    selectedMessages.update([&](QList<MessageEntity>& selected) {
        for (MessageEntity& each : selected)
            if (const auto now = std::ranges::find(messages, each.id, &MessageEntity::id); now != messages.end())
                each = *now;
    });
    if (messages.isEmpty())
        return;
    members.fetchSendersIfNeeded(messages);
    const MessageEntity& newest = messages.first();
    const auto before = std::exchange(m_newestId, newest.messageId);
    // With no id noted yet, the newest message is news only if it is unread and someone else's;
    // later, a changed id is enough. Older pages leave the newest id as it was, so loading them
    // marks nothing.
    const bool isNews = before ? before != newest.messageId : !newest.isSelf && !newest.isRead;
    if (isNews && newest.timestamp >= m_enterTimestamp)
        m_readMarker.markRead();
}

} // namespace ondrel
