#pragma once

#include "core/common/json.h"
#include "core/people/group_permissions.h"

namespace ondrel {

/// The user's place in a group.
enum class GroupRole { member, manager, owner };

/// A group as this client knows it, with the user's role in it.
struct Group : GroupPermissions {
    /// From any of the server's group objects (information, summary, search hit, card): what it says of the group
    /// itself. Its rules reach the screens through the store, which reads them as it saves the object.
    static Group fromJson(const Json& object);

    /// The remark, else the shown name, else the name, else `fallback`.
    QString shownName(const QString& fallback = {}) const;
    bool leads() const { return role != GroupRole::member; }
    /// Whether one of the group's bans applies to the user: never to its owner and managers.
    bool forbids(bool ban) const { return ban && !leads(); }

    QString groupId;
    QString name;
    QString showGroupName;
    std::optional<QString> remark;
    QString avatar;
    QString avatarThumb;
    int level = 0;
    bool isLiang = false;
    QString beautifulMark;
    QString ownerId;
    GroupRole role = GroupRole::member;
    bool isMeMuted = false;
    /// The user is no longer a member.
    bool quit = false;
    /// The user's own name in the group, where the answer tells it.
    QString ownNickname;

    bool operator==(const Group&) const = default;
};

} // namespace ondrel
