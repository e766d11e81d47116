#pragma once

#include "core/common/json.h"
#include "core/database/entities.h"
#include "core/people/profile.h"

// Who may do what with a group's members, for the member list, the picker and the administrators page.

namespace ondrel {

/// The picker's modes, by their route names.
enum class GroupSelectType { addAdmin, inviteMember, removeMember, muteMember, unmuteMember };

GroupSelectType selectTypeOf(const QString& name);
QString nameOf(GroupSelectType type);

struct SelectMode {
    GroupSelectType type;
    QString title;
    int limit = 100;

    /// Friends rather than members.
    bool picksFriends() const { return type == GroupSelectType::inviteMember; }
    /// The toast after `count` were sent.
    QString done(int count) const;
    /// Under the title.
    QString limitLine() const;
    /// The information line.
    QString pickLine() const;
    /// When one more would pass the limit.
    QString overLimit() const;
};

SelectMode modeOf(GroupSelectType type);

/// A row of the picker.
struct Candidate {
    QString id;
    Profile person;
    /// Shown ticked and greyed: already in the group.
    bool disabled = false;
};

/// The members that `type` offers, in their order: none who quit, and for a viewer who is not the owner none who
/// leads the group.
QList<Candidate> memberCandidates(GroupSelectType type, const QList<GroupMemberEntity>& members, const QString& ownerId,
                                  const QString& me);
/// The friends to invite; those already in the group are disabled.
QList<Candidate> friendCandidates(const QList<FriendEntity>& friends, const QList<GroupMemberEntity>& members);

/// Lower-cased, trimmed.
QString queryOf(const QString& typed);
/// Whether the shown name, remark or nickname holds `query`; an empty one holds everything.
bool matches(const Profile& person, const QString& query);
bool matches(const GroupMemberEntity& member, const QString& query);

/// The viewer's place among the rows, with the group object that the server gave (absent until it has).
struct MemberViewer {
    bool isOwner = false;
    bool isManager = false;
    bool mayInvite = true;
    bool isQuit = false;

    bool leads() const { return isOwner || isManager; }
    /// The more button and its sheet.
    bool hasActions() const { return leads() || (!isQuit && mayInvite); }
};

MemberViewer viewerOf(const QList<GroupMemberEntity>& members, const QString& ownerId, const QString& me,
                      const Json& group);

/// The group object's owner: "ownerId", else the owner's "id"; `fallback` when it names none.
QString ownerIdOf(const Json& group, const QString& fallback = {});

/// "群主", "管理员" or nothing.
QString roleOf(const GroupMemberEntity& member, const QString& ownerId);

} // namespace ondrel
