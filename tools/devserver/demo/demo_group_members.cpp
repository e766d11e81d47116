/*
 * Builds a large group in which `me` has no special role. Fifty-eight alumni accounts are added
 * first, then the group is created by the first of them with the others, su, chen and `me` as
 * members. Two managers and a muted member are set once the group exists, and a greeting is sent
 * last.
 */
#include "devserver/demo/demo.h"
#include "devserver/files.h"
#include "devserver/pictures.h"
#include "devserver/world/world.h"

namespace ondrel::devserver::demo {

namespace {

/// The members of the alumni group: strangers to `me` but for a few friends.
constexpr UserId firstAlumnus = 10201;
constexpr int alumni = 58;

// The two lists have 14 and 17 entries, so a full name repeats only after 238 indexes, well beyond
// the 58 in use. Index 15 takes family name 1 and, from 105 % 17, given name 3.
QString alumnusName(int index)
{
    static const QStringList family{"王", "李", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴", "徐", "孙", "马", "朱"};
    static const QStringList given{"子涵", "欣怡", "浩然", "梓萱", "宇轩", "思远", "雨桐", "一鸣", "嘉怡",
                                   "俊杰", "诗雨", "明轩", "若溪", "文博", "佳琪", "天宇", "梦琪"};
    return family[index % family.size()] + given[(index * 7) % given.size()];
}

} // namespace

void seedGroupMembers(Server& server)
{
    World& world = server.state<World>();
    QStringList pictures;
    // Eight pictures are published once and shared by all the alumni in turn.
    for (int variant = 0; variant < 8; ++variant)
        pictures.append(publishPicture(server, "avatar.png", [variant] { return paintAvatar(variant); }));
    QList<UserId> members{su, chen};
    for (int index = 0; index < alumni; ++index) {
        const UserId id = firstAlumnus + index;
        server.accounts().add({id,
                               QString::number(13700000001 + index),
                               password,
                               {{"nickName", alumnusName(index)},
                                {"headImage", pictures[index % pictures.size()]},
                                {"memberLevel", index % 9 == 0 ? 2 : 0}}});
        members.append(id);
    }
    // The creator is passed to createGroup separately, so he is taken out of the member list.
    members.removeOne(firstAlumnus);
    // `me` is an ordinary member here, of a group that hides its members and keeps them from adding each other.
    Group& alumniGroup = world.createGroup("2016届校友会", firstAlumnus, members + QList{me});
    alumniGroup.fields["isForbidViewMembers"] = true;
    alumniGroup.fields["isForbidAddFriend"] = true;
    alumniGroup.fields["isAllowInvite"] = false;
    for (const UserId manager : {firstAlumnus + 3, firstAlumnus + 11}) {
        // changeMember takes a whole Member, so a copy of the present one is edited to keep its
        // other settings.
        Member member = alumniGroup.members.at(manager);
        member.isManager = true;
        world.changeMember(alumniGroup, manager, member);
    }
    Member muted = alumniGroup.members.at(firstAlumnus + 20);
    muted.isMuted = true;
    world.changeMember(alumniGroup, firstAlumnus + 20, muted);
    world.send(firstAlumnus, World::chatOf(alumniGroup), {"欢迎大家加入校友会！"});
}

} // namespace ondrel::devserver::demo
