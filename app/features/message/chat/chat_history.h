#pragma once

#include "services/message/message_providers.h"

#include <QSet>

namespace ondrel {

class ChatMembers;

/// The messages of an open chat: a window over the store, which it widens and fills from the server.
class ChatHistory : public QObject {
public:
    static constexpr int pageSize = 30;

    ChatHistory(const QString& sessionId, ChatMembers* members, QObject* parent);

    MessagesStreamProvider& stream() { return m_stream; }

    /// Fetches the newest page unless the store is known to be current. It never fails.
    Task<> loadHistory();
    /// One more page of older messages, from the store before the server. It never fails.
    Task<> loadMoreHistory();
    /// Widens the window to a stored message; false when the store does not have it.
    Task<bool> reach(QString messageId);

private:
    Task<> loadNewestPage();
    Task<> loadOlderPage();
    void repairGaps();
    Task<> fetchMissingPages();
    Task<QList<MessageEntity>> fetchPage(QString minId);

    QString m_sessionId;
    QString m_owner;
    ChatMembers* m_members;
    MessagesStreamProvider m_stream;
    bool m_isLoadingMore = false;
    bool m_noMoreHistory = false;
    std::optional<qint64> m_oldestServerMessageId;
    Task<bool> m_repairing;
    /// The messages before which the server has been asked. What is still missing there was deleted.
    QSet<QString> m_checkedGaps;
};

} // namespace ondrel
