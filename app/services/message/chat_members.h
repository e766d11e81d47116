#pragma once

#include "core/common/json.h"
#include "core/common/task.h"
#include "services/people/group_members.h"

namespace ondrel {

/// The id that mentions everybody.
inline constexpr QLatin1String allMembers("-1");

/// The members of an open group chat, as `members()` knows them, from the fastest source first: memory, the senders of
/// its messages, the store and the server. For a one-to-one chat it stays empty and does nothing.
class ChatMembers : public QObject {
public:
    ChatMembers(const QString& sessionId, QObject* parent);

    const GroupMemberMap& groupMembers() const { return m_members; }
    const GroupMemberEntity* find(const QString& userId) const;
    /// What follows the "@" of a mention.
    QString mentionName(const QString& userId) const;

    Task<> prewarmGroupMemberMap(QList<MessageEntity> seededMessages);
    Task<> fetchSendersIfNeeded(QList<MessageEntity> messages);
    /// Takes the "senderMap" of a history page.
    void processAndCacheSenderMap(const Json& senderMap);
    Task<> syncGroupMembers();

    Stream<> changed;
    /// The text of the error with which a synchronisation ended.
    Stream<QString> syncFailed;

private:
    QString m_owner;
    QString m_groupId;
    GroupMemberMap m_members;
};

} // namespace ondrel
