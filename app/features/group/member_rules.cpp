#include "features/group/member_rules.h"

#include "services/people/member_order.h"
#include "services/people/people_rows.h"

namespace ondrel {

namespace {

constexpr std::array typeNames{"addAdmin", "inviteMember", "removeMember", "muteMember", "unmuteMember"};

bool offers(GroupSelectType type, const GroupMemberEntity& member, const QString& ownerId, const QString& me)
{
    const bool isOwner = !ownerId.isEmpty() && member.memberUserId == ownerId;
    const bool viewerOwns = !ownerId.isEmpty() && ownerId == me;
    const bool spared = !viewerOwns && (isOwner || member.isManager);
    if (member.quit)
        return false;
    switch (type) {
    case GroupSelectType::addAdmin: return !isOwner && !member.isManager;
    case GroupSelectType::inviteMember: return false;
    case GroupSelectType::removeMember: return member.memberUserId != me && !spared;
    case GroupSelectType::muteMember: return member.memberUserId != me && !spared && !member.isMuted;
    case GroupSelectType::unmuteMember: return !spared && member.isMuted;
    }
    return false;
}

} // namespace

GroupSelectType selectTypeOf(const QString& name)
{
    const auto found = std::ranges::find(typeNames, name);
    return found == typeNames.end() ? GroupSelectType::addAdmin : GroupSelectType(found - typeNames.begin());
}

QString nameOf(GroupSelectType type)
{
    return typeNames[std::size_t(type)];
}

SelectMode modeOf(GroupSelectType type)
{
    switch (type) {
    case GroupSelectType::addAdmin: return {type, "添加管理员", 100};
    case GroupSelectType::inviteMember: return {type, "邀请成员", 50};
    case GroupSelectType::removeMember: return {type, "移除成员", 200};
    case GroupSelectType::muteMember: return {type, "禁言成员", 100};
    case GroupSelectType::unmuteMember: return {type, "解除禁言", 100};
    }
    return {type, {}};
}

QString SelectMode::done(int count) const
{
    const QString n = QString::number(count);
    switch (type) {
    case GroupSelectType::addAdmin: return "已成功添加管理员";
    case GroupSelectType::inviteMember: return "已发送邀请，等待对方确认";
    case GroupSelectType::removeMember: return "已将选中的 " + n + " 位成员移出群聊";
    case GroupSelectType::muteMember: return "已对 " + n + " 位成员进行禁言";
    case GroupSelectType::unmuteMember: break;
    }
    return "已解除 " + n + " 位成员的禁言";
}

QString SelectMode::limitLine() const
{
    return (picksFriends() ? "单次最多可邀请 " : "单次最多可选择 ") + QString::number(limit) + " 人";
}

QString SelectMode::pickLine() const
{
    return "一次最多可选择 " + QString::number(limit) + (picksFriends() ? " 个好友" : " 名成员");
}

QString SelectMode::overLimit() const
{
    return (picksFriends() ? "一次最多只能邀请 " : "一次最多只能选择 ") + QString::number(limit) + " 人";
}

QList<Candidate> memberCandidates(GroupSelectType type, const QList<GroupMemberEntity>& members, const QString& ownerId,
                                  const QString& me)
{
    QList<Candidate> candidates;
    for (const GroupMemberEntity& member : members)
        if (offers(type, member, ownerId, me))
            candidates.append({member.memberUserId, profileOf(member)});
    return candidates;
}

QList<Candidate> friendCandidates(const QList<FriendEntity>& friends, const QList<GroupMemberEntity>& members)
{
    QSet<QString> inGroup;
    for (const GroupMemberEntity& member : members)
        if (!member.quit)
            inGroup.insert(member.memberUserId);
    QList<Candidate> candidates;
    candidates.reserve(friends.size());
    for (const FriendEntity& friendRow : friends)
        if (!friendRow.deleted)
            candidates.append({friendRow.friendId, profileOf(friendRow), inGroup.contains(friendRow.friendId)});
    return candidates;
}

QString queryOf(const QString& typed)
{
    return typed.trimmed().toLower();
}

bool matches(const Profile& person, const QString& query)
{
    if (query.isEmpty())
        return true;
    // The name on screen only: a name that a remark hides is not what the user sees.
    return person.shownName().toLower().contains(query);
}

bool matches(const GroupMemberEntity& member, const QString& query)
{
    return query.isEmpty() || member.remarkNickName.value_or(QString()).toLower().contains(query) ||
           member.showNickName.toLower().contains(query);
}

MemberViewer viewerOf(const QList<GroupMemberEntity>& members, const QString& ownerId, const QString& me,
                      const Json& group)
{
    MemberViewer viewer;
    viewer.isOwner = !ownerId.isEmpty() && ownerId == me;
    const auto own = std::ranges::find(members, me, &GroupMemberEntity::memberUserId);
    viewer.isManager = own != members.end() && own->isManager;
    viewer.mayInvite = viewer.leads() || parseBool(group["isAllowInvite"], true);
    viewer.isQuit = parseBool(group["quit"]) || own == members.end();
    return viewer;
}

QString ownerIdOf(const Json& group, const QString& fallback)
{
    return group["ownerId"].isPresent() ? group["ownerId"].text() : group["owner"]["id"].text(fallback);
}

QString roleOf(const GroupMemberEntity& member, const QString& ownerId)
{
    if (!ownerId.isEmpty() && member.memberUserId == ownerId)
        return "群主";
    return member.isManager ? "管理员" : QString();
}

} // namespace ondrel
