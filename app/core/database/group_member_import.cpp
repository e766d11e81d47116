/*
 * Turns a list of member objects into rows, each stamped with the same account and group. The list
 * is checked as a whole before any row is built, so one bad element gives an error and never a
 * partial result. Nothing is written to the database here; the caller decides whether the rows are
 * added or replace a group.
 */
#include "core/common/error.h"
#include "core/database/group_member_store.h"
#include "core/people/profile.h"

// Turns the server's member objects, from the member lists, the changes and the senders of a history page, into rows.

namespace ondrel::store {

namespace {

QList<Json> objectsOf(const Json& list)
{
    const QList<Json> items = list.items();
    // A list that is absent passes this test, while one present but of another type throws.
    if ((list.isPresent() && !list.isArray()) || !std::ranges::all_of(items, &Json::isObject))
        throw Error("同步数据格式有误");
    return items;
}

} // namespace

QList<GroupMemberEntity> parseGroupMembers(const QString& owner, const QString& groupId, const Json& rawMembers)
{
    QList<GroupMemberEntity> members;
    for (const Json& member : objectsOf(rawMembers)) {
        // Set by the text `true` or the number 1; a string "1" or an absent key leaves the flag
        // false.
        const auto flag = [&](const char* key) { return member[key].text() == u"true" || member[key].value() == 1; };
        const Profile profile = Profile::fromJson(member);
        members.append(
            {.userId = owner,
             .groupId = groupId,
             .memberUserId = member.first("userId", "id").text(),
             .showNickName = firstFilled({profile.showNickName, profile.nickname, "成员"}),
             .remarkNickName = member["remarkNickName"].optText(),
             .remarkGroupName = member["remarkGroupName"].optText(),
             .showGroupName = member["showGroupName"].text(),
             .headImage = profile.avatar,
             .isManager = flag("isManager"),
             .isMuted = flag("isMuted"),
             .quit = flag("quit"),
             .online = flag("online"),
             .vipStatus = profile.vipLevel,
             .isBfType = int(member["isBfType"].integer()),
             .version = member["version"].integer(),
             .avatarAccessory = profile.avatarFrame.isEmpty() ? std::nullopt : std::optional(profile.avatarFrame)});
    }
    return members;
}

} // namespace ondrel::store
