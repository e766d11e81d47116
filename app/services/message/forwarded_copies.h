#pragma once

#include "core/common/json.h"
#include "core/common/task.h"
#include "core/database/entities.h"
#include "services/account/account_bound.h"

namespace ondrel {

/// This client's copies of what it has forwarded, stored once the server has taken them so that their chats show them
/// at once. Storing never fails: the next synchronisation brings what could not be stored.
class ForwardedCopies : public AccountBound {
public:
    static ForwardedCopies& instance();

    /// `message` as sent to one receiver, `reply` the server's answer. `sessionId` is the receiver's conversation here,
    /// `receiverId` the peer, or empty for a group.
    Task<> storeSent(MessageEntity message, QString sessionId, QString receiverId, Json reply);
    /// The records of a merged forward as they now stand in each conversation. `groupIds` are the groups among its
    /// receivers, since a bare id may be a peer's as well as a group's.
    Task<> storeMerged(QList<Json> records, QList<qint64> groupIds);

private:
    MessageEntity localCopy(const Json& serverId);
    Task<> store(QList<MessageEntity> copies, const char* failureLog);

    qint64 m_lastFallbackId = 0;
};

} // namespace ondrel
