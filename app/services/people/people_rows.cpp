/*
 * Turns database rows into the Profile and Group values that the directories publish; it reads and
 * writes no store itself. Each profileOf names the fields that its kind of row has, then withMarks
 * adds the shared ones. What a row does not carry, such as the presence in a user row, is left at
 * the Profile's default.
 */
#include "services/people/people_rows.h"

namespace ondrel {

namespace {

/// The marks that every stored row of a person keeps under the same names.
template <class Row>
Profile withMarks(Profile person, const Row& row)
{
    // One stored status fills both vipLevel and vipStatus. isLiang needs an isBfType of exactly 1:
    // a 2 is kept in isBfType but leaves isLiang false.
    person.vipLevel = row.vipStatus;
    person.isLiang = row.isBfType == 1;
    person.vipStatus = row.vipStatus;
    person.isBfType = row.isBfType;
    person.companyName = row.companyName.value_or(QString());
    // A row type without this field still compiles, and the person's mark stays as it came in.
    if constexpr (requires { row.beautifulMark; })
        person.beautifulMark = row.beautifulMark.value_or(QString());
    return person;
}

} // namespace

// A friend row without a remark gives an empty remark, while a group member's row without one
// gives none at all.
Profile profileOf(const FriendEntity& row)
{
    return withMarks({.userId = row.friendId,
                      .nickname = row.nickname,
                      .showNickName = row.showNickName,
                      .remark = row.remarkNickName.value_or(QString()),
                      .avatar = row.headImage,
                      .online = row.online,
                      .busy = row.isBusy,
                      .lastOfflineTime = row.lastOfflineTime},
                     row);
}

Profile profileOf(const UserEntity& row)
{
    return withMarks(
        {.userId = row.userId, .nickname = row.nickname, .avatar = row.avatar, .signature = row.signature.value_or("")},
        row);
}

Profile profileOf(const GroupMemberEntity& row)
{
    // "成员" stands in the row for a member whom the list did not name.
    return withMarks({.userId = row.memberUserId,
                      .nickname = row.showNickName == u"成员" ? QString() : row.showNickName,
                      .remark = row.remarkNickName,
                      .avatar = row.headImage,
                      .avatarFrame = row.avatarAccessory.value_or(QString()),
                      .online = row.online},
                     row);
}

Profile profileOf(const BlacklistEntity& row)
{
    return withMarks({.userId = row.targetUserId, .nickname = row.nickname, .avatar = row.headImageThumb}, row);
}

Group groupOf(const GroupSummaryEntity& row, const std::optional<GroupMemberEntity>& me, const QString& ownId)
{
    // Ownership wins over the manager flag. The check of ownId keeps an empty account id from
    // matching a row whose ownerId is empty too. Without a member row, anyone but the owner is a
    // plain member.
    const GroupRole role = row.ownerId == ownId && !ownId.isEmpty() ? GroupRole::owner
                           : me && me->isManager                    ? GroupRole::manager
                                                                    : GroupRole::member;
    Group group{.groupId = row.groupId,
                .name = row.name,
                .showGroupName = row.showGroupName,
                .remark = row.remarkGroupName,
                .avatar = row.headImage,
                .avatarThumb = row.headImageThumb,
                .level = row.groupLevel,
                .isLiang = row.isBfType == 1,
                .beautifulMark = row.beautifulMark.value_or(QString()),
                .ownerId = row.ownerId,
                .role = role,
                .isMeMuted = me && me->isMuted,
                .quit = row.quit};
    // Replaces only the GroupPermissions base of the group; the fields set above lie outside it
    // and stay.
    static_cast<GroupPermissions&>(group) = row;
    return group;
}

} // namespace ondrel
