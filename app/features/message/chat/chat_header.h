#pragma once

#include "core/common/json.h"
#include "core/common/state.h"
#include "core/common/task.h"
#include "core/database/entities.h"

namespace ondrel {

struct Group;
struct Profile;

/// What a chat knows of its peer or group, and of the user's rights in it.
struct ChatHeader {
    bool leadsGroup() const { return isGroupOwner || isGroupManager; }
    /// Whether one of the group's bans applies to the user.
    bool forbids(bool ban) const { return isGroup && ban && !leadsGroup(); }
    /// Why the user cannot write; empty when they can.
    QString mutedReason() const;

    bool isGroup = false;
    QString chatTitle;
    QString avatar;

    QString avatarAccessory;
    bool isOnline = false;
    bool isBusy = false;
    bool isLiang = false;
    QString vipBadge;
    std::optional<QString> lastOfflineText;
    bool isBanned = false;
    /// 1 for an account that was closed.
    int userStatus = 0;

    int groupLevel = 0;
    bool isGroupLiang = false;
    QString groupOwnerId;
    bool isGroupOwner = false;
    bool isGroupManager = false;
    bool isGroupAllMuted = false;
    bool isMeMutedInGroup = false;
    bool isNotInGroup = false;
    bool isAllowShareCard = true;
    bool isForbidForward = false;
    bool isForbidSave = false;
    bool isForbidCollect = false;
    /// Either is empty when the group has none.
    QJsonObject topMessage;
    QJsonObject groupNotice;

    bool operator==(const ChatHeader&) const = default;
};

/// A chat's header: the peer from `people()` or the group from `groups()`, with the session's own name as the
/// fallback and, for a group, its two strips.
class ChatHeaderData : public QObject, public State<ChatHeader> {
public:
    ChatHeaderData(const QString& sessionId, QObject* parent);

    /// Asks the server again. May be run again; it never fails.
    Task<> loadSessionData();
    Task<> loadGroupNotice();
    /// The service's only way to say that the user has left a group is the wording of an error.
    void noteGroupError(const QString& error);

private:
    void watchTarget();
    void showPeer(const Profile& peer);
    void showGroup(const Group& group);
    void showStrips();
    void rememberStrips() const;

    QString m_sessionId;
    QString m_owner;
    /// The peer's or the group's.
    QString m_targetId;
    std::optional<SessionEntity> m_session;
    bool m_loaded = false;
};

} // namespace ondrel
