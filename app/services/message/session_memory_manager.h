#pragma once

#include "core/common/json.h"
#include "core/common/lru_map.h"
#include "core/common/task.h"
#include "core/database/entities.h"
#include "services/account/account_bound.h"

namespace ondrel {

/// What a chat's header shows before the store has answered. Every value may be unknown.
struct SessionHeader {
    /// Takes over the values that `other` knows; an empty title, avatar, frame or owner counts as unknown.
    void merge(const SessionHeader& other);

    QString title;
    QString avatar;
    QString avatarAccessory;
    std::optional<bool> isOnline;
    std::optional<bool> isBusy;
    std::optional<QString> lastOfflineTime;
    std::optional<bool> isLiang;
    std::optional<QString> vipBadge;
    std::optional<int> groupLevel;
    std::optional<bool> isGroupLiang;
    std::optional<bool> isGroupAllMuted;
    std::optional<bool> isMeMutedInGroup;
    std::optional<bool> isGroupOwner;
    std::optional<bool> isGroupManager;
    std::optional<bool> isNotInGroup;
    QString groupOwnerId;
    std::optional<QJsonObject> groupNoticeData;
    std::optional<QJsonObject> topMessageData;
};

/// By member user id.
using GroupMemberMap = QHash<QString, GroupMemberEntity>;

GroupMemberMap byMemberId(const QList<GroupMemberEntity>& members);

/// What the chat shows of a list of notices: the first pinned one, else the first.
std::optional<QJsonObject> groupNoticeDataOf(const Json& notices);

/// What a chat shows in its very first frame. Emptied when the account changes.
class SessionMemoryManager : public AccountBound {
public:
    static SessionMemoryManager& instance();

    /// Newest first.
    std::optional<QList<MessageEntity>> getMessagesSync(const QString& sessionId);
    void updateMessages(const QString& sessionId, const QList<MessageEntity>& messages);

    std::optional<GroupMemberMap> getGroupMembersSync(const QString& groupId);
    void updateGroupMembers(const QString& groupId, const GroupMemberMap& members);

    SessionHeader getSessionHeaderSync(const QString& sessionId) const { return m_sessionHeaders.value(sessionId); }
    void updateSessionHeader(const QString& sessionId, const SessionHeader& values);

    /// An empty text keeps the value before.
    void putGlobalUser(const QString& userId, const QString& headImage, const QString& showNickName);
    QString getGlobalUserAvatar(const QString& userId);
    QString getGlobalUserName(const QString& userId);

    /// Loads the first 20 conversations; once for each sign-in unless forced. It never fails.
    Task<> prewarm(QString userId, bool force = false);
    /// The warmed conversations that the store has no messages of, for the synchronisation to fetch: it gives them
    /// to `updateMessages`.
    Stream<QString, QStringList> historiesMissing;
    /// How many messages of a conversation are warmed.
    static constexpr int warmMessages = 20;
    /// Reads the notice and the pinned message of a group that is about to be opened. It never fails.
    Task<> preloadGroupNotice(QString groupId);
    void clear();

private:
    struct GlobalUser {
        QString headImage;
        QString showNickName;
    };

    void resetForAccount() override { clear(); }
    Task<> prewarmGroup(QString userId, QString sessionId, QString groupId);

    // Bounded, so that a long day of chatting does not keep every chat and every large group in memory.
    LruMap<QString, QList<MessageEntity>> m_messages{64};
    LruMap<QString, GroupMemberMap> m_groupMembers{32};
    QHash<QString, SessionHeader> m_sessionHeaders;
    LruMap<QString, GlobalUser> m_globalUsers{10000};
    bool m_prewarmed = false;
};

/// How many messages each of the last 32 chats showed. Emptied when the account changes.
namespace SessionRuntimeCache {

int messageLimit(const QString& sessionId);
void setMessageLimit(const QString& sessionId, int limit);

} // namespace SessionRuntimeCache

} // namespace ondrel
