#pragma once

#include "devserver/server.h"

namespace ondrel::devserver {

/// What each user has collected: objects as "/message/collect/page" gives them, with "id", "messageId", "sessionId",
/// "messageType", "messageContent", "sendNickName" and "createTime". Newest first.
struct Collections {
    static constexpr char keptAs[] = "collections";

    /// Gives the record's id.
    qint64 add(UserId owner, QJsonObject record);
    void remove(UserId owner, qint64 messageId);

    QJsonObject save() const;
    void load(const Json& saved);

    std::map<UserId, QList<QJsonObject>> byOwner;
    qint64 lastId = 0;
};

} // namespace ondrel::devserver
