#pragma once

#include "core/common/task.h"
#include "services/account/store_provider.h"

// The only way in which screens read conversations and messages.

namespace ondrel {

/// The conversation list. After its first value it changes only when 150 ms have passed quietly and something visible
/// differs, and never during a synchronisation.
StoreProvider<QList<SessionWithDetail>>& sessionsWithDetailStreamProvider();
/// Gives that provider the stored conversations for the window's first frame, synchronising or not. It never fails.
Task<> loadInitialSessions();

/// How many conversations the list has; a search keyword lifts the limit, and the list filters.
State<int>& sessionLimitProvider();
State<QString>& sessionSearchKeywordProvider();

/// All conversations, at once.
StoreProvider<QList<SessionEntity>>& sessionsStreamProvider();

const State<int>& totalUnreadCountProvider();

/// Whether a synchronisation is writing to the store. Only the synchronisation sets it; the conversation list holds its
/// changes back until it ends.
State<bool>& synchronisingProvider();

/// The newest messages of one chat, newest first, for as long as its parent lives. After its first value it changes
/// only when 120 ms have passed quietly and something visible differs.
class MessagesStreamProvider : public StoreProvider<QList<MessageEntity>> {
public:
    MessagesStreamProvider(const QString& sessionId, QObject* parent);

    /// The size of the window. It is remembered for the next opening of the chat.
    int messageLimit() const;
    void setMessageLimit(int limit);

private:
    QString m_sessionId;
};

/// The user has just changed a chat's stored messages: sent, resent, recalled or deleted one. The chat's stream shows
/// the change in the next frame instead of waiting for the quiet that lets a burst of pushed messages arrive first.
void showOwnChangeAtOnce(const QString& sessionId);

/// How far the uploads are, from 0 to 1, by temporary message id.
class UploadProgressNotifier {
public:
    std::optional<double> progressOf(const QString& messageId) const;
    void setProgress(const QString& messageId, double fraction);
    void removeProgress(const QString& messageId);

    /// The id of the one message whose progress has changed.
    Stream<QString> changed;

private:
    QHash<QString, double> m_progress;
};

UploadProgressNotifier& uploadProgressProvider();

} // namespace ondrel
