#pragma once

#include "core/common/json.h"
#include "core/common/task.h"
#include "services/account/account_bound.h"

namespace ondrel {

/// A group's notices, pinned ones first, and whether the user may manage them.
struct NoticeBoard {
    QList<QJsonObject> notices;
    bool isOwner = false;
    bool isManager = false;

    bool manages() const { return isOwner || isManager; }
};

/// Pinned notices first, each part in the order given.
QList<QJsonObject> pinnedFirst(QList<QJsonObject> notices);

/// The notices of the groups and their pinned messages, from memory, the store and the server. Each group id is taken
/// without its "group_".
class GroupNotices : public AccountBound {
public:
    static GroupNotices& instance();

    /// What this account last saw of the group in this run; none when nothing.
    std::optional<NoticeBoard> remembered(const QString& groupId);
    /// The notices that the store keeps of the group, which it then remembers; none when it keeps none.
    Task<std::optional<QList<QJsonObject>>> kept(QString groupId);
    /// Asks the server for the user's role and the notices, and remembers and keeps them. Throws on a failure.
    Task<NoticeBoard> load(QString groupId);

    Task<> publish(QString groupId, QString content, bool isAtAll, bool isTop);
    Task<> setTop(QString groupId, QString noticeId, bool isTop);
    Task<> remove(QString groupId, QString noticeId);

    /// The pinned message of the group: `given` when the chat handed one, else the kept one, else the server's; then
    /// completed from the stored message. Empty when there is none. It never fails.
    Task<QJsonObject> pinnedMessage(QString groupId, QJsonObject given);
};

} // namespace ondrel
