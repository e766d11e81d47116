/*
 * Ranks group members with one comparator, shared by the full and the partial sort, and picks the
 * name to show for a member.
 */
#include "services/people/member_order.h"

#include <algorithm>

namespace ondrel {

namespace {

auto orderFor(const QString& ownerId)
{
    // With owner "7" and manager "9", the members "8", "10", "9", "7" come out as "7", "9", "10",
    // "8". An owner who is also flagged as manager still ranks 0.
    const auto rank = [ownerId](const GroupMemberEntity& member) {
        return !ownerId.isEmpty() && member.memberUserId == ownerId ? 0 : member.isManager ? 1 : 2;
    };
    return [rank](const GroupMemberEntity& a, const GroupMemberEntity& b) {
        const int left = rank(a);
        const int right = rank(b);
        // Code unit by code unit, as the server's ids are compared everywhere.
        return left != right ? left < right : QStringView(a.memberUserId).compare(b.memberUserId) < 0;
    };
}

} // namespace

void sortMembers(QList<GroupMemberEntity>& members, const QString& ownerId)
{
    std::ranges::stable_sort(members, orderFor(ownerId));
}

QList<GroupMemberEntity> firstMembers(QList<GroupMemberEntity> members, const QString& ownerId, qsizetype count)
{
    // Capped, because partial_sort needs a middle that is not past the end.
    count = std::min(count, members.size());
    std::partial_sort(members.begin(), members.begin() + count, members.end(), orderFor(ownerId));
    members.resize(count);
    return members;
}

QString memberName(const GroupMemberEntity& member)
{
    if (member.remarkNickName && !member.remarkNickName->isEmpty())
        return *member.remarkNickName;
    return member.showNickName.isEmpty() ? QStringLiteral("成员") : member.showNickName;
}

} // namespace ondrel
