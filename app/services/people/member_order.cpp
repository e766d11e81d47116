#include "services/people/member_order.h"

#include <algorithm>

namespace ondrel {

void sortMembers(QList<GroupMemberEntity>& members, const QString& ownerId)
{
    const auto rank = [&ownerId](const GroupMemberEntity& member) {
        return !ownerId.isEmpty() && member.memberUserId == ownerId ? 0 : member.isManager ? 1 : 2;
    };
    std::ranges::stable_sort(members, [&rank](const GroupMemberEntity& a, const GroupMemberEntity& b) {
        const int left = rank(a);
        const int right = rank(b);
        // Code unit by code unit, as the server's ids are compared everywhere.
        return left != right ? left < right : QStringView(a.memberUserId).compare(b.memberUserId) < 0;
    });
}

QString memberName(const GroupMemberEntity& member)
{
    if (member.remarkNickName && !member.remarkNickName->isEmpty())
        return *member.remarkNickName;
    return member.showNickName.isEmpty() ? QStringLiteral("成员") : member.showNickName;
}

} // namespace ondrel
