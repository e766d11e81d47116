#pragma once

#include "core/common/clock.h"
#include "core/common/task.h"
#include "core/database/entities.h"

#include <QMap>

namespace ondrel {

/// Writes each conversation's row once for a burst of messages, 50 ms after the first. The store runs its jobs in
/// order, so whatever is asked of it after a flush has begun already sees the rows.
class SessionPreviewCoalescer : public QObject {
public:
    static SessionPreviewCoalescer& instance();

    SessionPreviewCoalescer();
    ~SessionPreviewCoalescer() override;

    void schedule(const QString& userId, const QString& sessionId, const MessageEntity& message, bool countsAsUnread);
    Task<> flushAll();
    /// An empty `userId` means that of each pending row.
    Task<> flushSession(const QString& sessionId, const QString& userId = {});

private:
    struct PendingSessionPreview {
        QString userId;
        QString sessionId;
        MessageEntity message;
        int unreadDelta = 0;
    };

    static Task<> write(QList<PendingSessionPreview> rows);

    QMap<std::pair<QString, QString>, PendingSessionPreview> m_pending;
    Timer m_timer{[this] { flushAll(); }};
};

} // namespace ondrel
