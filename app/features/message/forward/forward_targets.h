#pragma once

#include "core/database/entities.h"

#include <QStringList>

// Who can receive a forward. The functions with a `Db` are jobs of the store.

namespace ondrel {

class Db;

/// A row of the selector.
struct ForwardCandidate {
    bool isGroup() const { return key.startsWith(u"group_"); }

    /// "group_" and its id for every group, so that no group shares a key with the user of the same number. Else a
    /// session id or a friend's id.
    QString key;
    QString name;
    QString avatar;
    /// Empty for a group.
    QString peerId;
    int vipLevel = 0;
    bool isLiang = false;
    bool isOfficial = false;
};

/// The conversations, then the groups and the friends that have none.
QList<ForwardCandidate> readForwardCandidates(Db& db, const QString& owner);

struct ForwardTarget {
    bool isGroup = false;
    /// The group or the peer; 0 when the id is no number.
    qint64 targetId = 0;
    /// What the server is told; for a friend without a conversation, the bare user id.
    QString targetSessionId;
    /// Where the copy is stored.
    QString localSessionId;
};

ForwardTarget resolveForwardTarget(Db& db, const QString& owner, const QString& key);
QList<ForwardTarget> buildTargets(Db& db, const QString& owner, const QStringList& keys);

} // namespace ondrel
