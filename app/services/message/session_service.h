#pragma once

#include "core/common/task.h"
#include "core/database/entities.h"
#include "services/account/account_bound.h"

namespace ondrel {

/// What is done to a conversation as a whole, and what its chat needs in memory before it opens. A change runs to its
/// end when the list that asked for it has gone; the store changes only once the server has agreed.
class SessionService : public AccountBound {
public:
    static SessionService& instance();

    Task<> setPinned(QString sessionId, bool pinned);
    Task<> setMuted(QString sessionId, bool muted);
    /// Only here; the messages stay.
    Task<> deleteSession(QString sessionId);
    /// The text left unsent in a chat: held here as it is typed, so that another page of the same chat finds it at
    /// once, and kept in the conversation's row when the typing pauses. Empty when there is none.
    Task<QString> draftOf(QString sessionId);
    void noteDraft(const QString& sessionId, const QString& text);
    /// Into the row as well; an empty text clears it.
    Task<> keepDraft(QString sessionId, QString text);

    /// Brings the first page, and a group's banners, into memory while the button is still down. It never fails.
    Task<QList<MessageEntity>> preload(QString sessionId);
    /// The preload, then the avatars of the first senders, within a budget past which the chat loads them itself.
    Task<> preloadWithAvatars(SessionEntity session);

protected:
    void resetForAccount() override { m_drafts.clear(); }

private:
    QHash<QString, QString> m_drafts;
};

} // namespace ondrel
