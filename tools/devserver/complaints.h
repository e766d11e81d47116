#pragma once

#include "devserver/server.h"

namespace ondrel::devserver {

/// Everybody's complaints, in the order they were filed. The service examines a complaint until `resolve`.
struct Complaints {
    static constexpr char keptAs[] = "complaints";
    static constexpr int pageSize = 10;

    /// As the client sends it; gives the new record's id.
    qint64 add(UserId owner, const Json& complaint, qint64 createTime);
    /// The service's result for a complaint (a code of 1, 2, 3 or 99) and its explanation.
    void resolve(qint64 id, int resolvedType, const QString& summary, qint64 resolvedTime);
    /// Null when there is none.
    QJsonObject* find(qint64 id);
    /// The owner's records in the status, newest first, after the one with the id `maxPageId` (none: from the newest).
    QJsonArray page(UserId owner, int status, qint64 maxPageId) const;

    QJsonObject save() const;
    void load(const Json& saved);

    /// Each with "owner" beside the keys that the client reads.
    QList<QJsonObject> all;
    qint64 lastId = 0;
};

} // namespace ondrel::devserver
