/*
 * Dresses up the contacts of `me`: friend groups, special care, numbers and levels, a friend
 * without a picture, two blocked users and three more groups. It edits accounts and friendships
 * that it looks up by id, so those have to be seeded first.
 */
#include "devserver/demo/demo.h"
#include "devserver/files.h"
#include "devserver/pictures.h"
#include "devserver/world/world.h"

namespace ondrel::devserver::demo {

namespace {

QJsonObject friendGroup(qint64 id, const char* name)
{
    // The id doubles as the sort number, so the groups sort in the order of their ids.
    return {{"groupId", id}, {"groupName", name}, {"sortNo", id}};
}

// Adds an account without naming an id and returns the one it was given, which the caller needs
// for the blacklist.
UserId addStranger(Server& server, const QString& nickName, int variant)
{
    const QString avatar = publishPicture(server, "avatar.png", [variant] { return paintAvatar(variant); });
    return server.accounts().add({.profile = {{"nickName", nickName}, {"headImage", avatar}}}).id;
}

} // namespace

void seedContacts(Server& server)
{
    World& world = server.state<World>();
    Home& home = world.home(me);
    server.accounts().at(me).profile["friendLimit"] = 500;

    home.friendGroups = {friendGroup(1, "同事"), friendGroup(2, "家人"), friendGroup(3, "球友")};
    home.friends[tang].fields["groupId"] = 2;
    for (const UserId cared : {su, xia})
        home.friends[cared].fields["isSpecialCare"] = true;

    // Premium numbers and levels.
    server.accounts().at(zhou).profile["beautifulMark"] = "886886";
    server.accounts().at(zhou).profile["isBfType"] = 1;
    server.accounts().at(lu).profile["memberLevel"] = 3;
    server.accounts().at(gao).profile["memberLevel"] = 1;

    // A name that begins with an emoji and has no picture of its own.
    const UserId flower = server.accounts().add({.profile = {{"nickName", "🌸 花花"}, {"signature", "开心每一天"}}}).id;
    world.befriend(me, flower);

    const UserId stranger = addStranger(server, "推销员小王", 5);
    // The cast gives both entries the same type, which a braced list in a loop requires. Shen gets
    // vipStatus 2 and the stranger 0.
    for (const UserId blocked : {UserId(shen), stranger})
        home.blacklist[blocked] = {.fields = {{"vipStatus", blocked == shen ? 2 : 0}}, .changedAt = world.stamp()};

    Group& family = world.createGroup("相亲相爱一家人", me, {tang, xu});
    family.fields["beautifulMark"] = "868868";
    family.fields["isBfType"] = 1;
    world.createGroup("羽毛球俱乐部", me, {zhou, lu, gao});
    Group& travel = world.createGroup("环球旅行交流群", lu, {me, xia, zhou});
    travel.fields["groupLevel"] = 2;
}

} // namespace ondrel::devserver::demo
