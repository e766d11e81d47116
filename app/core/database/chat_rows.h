#pragma once

#include "core/database/entities.h"

#include <QStringList>

namespace ondrel {
class Db;
}

namespace ondrel::store {

/// What the store holds of one conversation.
struct ChatRows {
    /// Its prefixed ids. Messages under these are surely its own.
    QStringList ids;
    QList<SessionEntity> sessions;
    /// Whether there is any trace of it: a session, a message, or the friend or group itself.
    bool exists = false;

    qint64 clearTime() const;
};

/// User 7 and group 7 are two conversations, yet messages of either can stand under the bare id "7".
class Namesakes {
public:
    /// `sessionId` is any form of the id of either. `scope` is one of the owner scopes.
    Namesakes(Db& db, const std::string& scope, const QString& owner, const QString& sessionId);

    const QString& bareId() const { return m_bareId; }
    bool bothExist() const { return m_group.exists && m_peer.exists; }

    /// The conversation that the session id names; null for a bare id that names both.
    const ChatRows* named() const;
    /// The conversation of a message stored under `sessionId`, which is the given id or the bare one.
    const ChatRows& homeOf(const QString& sessionId, const QString& sendId, const QString& recvId) const;

private:
    void findSessions(Db& db, const std::string& scope);

    QString m_owner;
    QString m_sessionId;
    QString m_bareId;
    ChatRows m_group;
    ChatRows m_peer;
};

} // namespace ondrel::store
