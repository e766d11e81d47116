#pragma once

#include "core/common/json.h"
#include "core/common/lru_map.h"
#include "core/common/task.h"
#include "core/database/entities.h"
#include "services/account/account_bound.h"

namespace ondrel {

/// The two strips above a group chat, as last seen. Either is unknown until the store or the server has told.
struct GroupStrips {
    /// Takes over what `other` knows.
    void merge(const GroupStrips& other);

    std::optional<QJsonObject> notice;
    std::optional<QJsonObject> topMessage;
};

/// What the chat shows of a list of notices: the first pinned one, else the first.
std::optional<QJsonObject> groupNoticeDataOf(const Json& notices);

/// What a chat shows in its very first frame, besides who is in it (`people()`, `groups()`). Emptied when the account
/// changes.
class SessionMemoryManager : public AccountBound {
public:
    static SessionMemoryManager& instance();

    /// Newest first.
    std::optional<QList<MessageEntity>> getMessagesSync(const QString& sessionId);
    void updateMessages(const QString& sessionId, const QList<MessageEntity>& messages);

    GroupStrips getGroupStripsSync(const QString& groupId) const { return m_strips.value(groupId); }
    void updateGroupStrips(const QString& groupId, const GroupStrips& values);

    /// Loads the first 20 conversations; once for each sign-in unless forced. It never fails.
    Task<> prewarm(QString userId, bool force = false);
    /// The warmed conversations that the store has no messages of, for the synchronisation to fetch: it gives them
    /// to `updateMessages`.
    Stream<QString, QStringList> historiesMissing;
    /// How many messages of a conversation are warmed.
    static constexpr int warmMessages = 20;
    /// Reads the notice and the pinned message of a group that is about to be opened. It never fails.
    Task<> preloadGroupNotice(QString groupId);
    /// Asks the server for the group's notice, which is stored: the notice, none when the group has none, or nothing
    /// when the server could not tell. It never fails.
    Task<std::optional<std::optional<QJsonObject>>> fetchGroupNotice(QString groupId);
    void clear();

private:
    void resetForAccount() override { clear(); }
    Task<> prewarmGroup(QString userId, QString groupId);

    // Bounded, so that a long day of chatting does not keep every chat in memory.
    LruMap<QString, QList<MessageEntity>> m_messages{64};
    QHash<QString, GroupStrips> m_strips;
    bool m_prewarmed = false;
};

/// How many messages each of the last 32 chats showed. Emptied when the account changes.
namespace SessionRuntimeCache {

int messageLimit(const QString& sessionId);
void setMessageLimit(const QString& sessionId, int limit);

} // namespace SessionRuntimeCache

} // namespace ondrel
