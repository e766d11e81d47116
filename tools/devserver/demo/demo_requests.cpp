/*
 * Creates eight strangers and then plays out friend requests between some of them and `me` in both
 * directions, so that pending, approved and rejected ones all exist. The accounts come first,
 * because the requests and the group refer to their ids.
 */
#include "devserver/demo/demo.h"
#include "devserver/files.h"
#include "devserver/friend_requests.h"
#include "devserver/pictures.h"
#include "devserver/world/world.h"

namespace ondrel::devserver::demo {

namespace {

/// Strangers to `me`, who ask him, are asked by him, or turn up in a search.
enum : UserId { he = 10101, gu, song, jiang, linxi, bai, banned, closed };

// `extra` holds the profile fields that set this one apart; the common ones are worked out in
// `seedStrangers`.
struct Stranger {
    UserId id;
    const char* nickName;
    QJsonObject extra;
};

void seedStrangers(Server& server)
{
    const Stranger strangers[] = {
        {he, "何以宁", {{"beautifulMark", "966966"}, {"isBfType", 1}, {"memberLevel", 3}}},
        {gu, "顾一帆", {{"memberLevel", 1}}},
        {song, "宋雨桐", {}},
        {jiang, "江小鱼", {}},
        {linxi, "林夕", {{"beautifulMark", "1314520"}, {"isBfType", 1}, {"email", "linxi@ondrel.dev"}}},
        {bai, "白牧", {{"memberLevel", 2}}},
        {banned, "夜行者", {{"isBanned", true}}},
        {closed, "旧时光", {{"status", 1}}},
    };
    for (const auto& [id, nickName, extra] : strangers) {
        // The last digit of the id, 1 to 8 here, picks the portrait and, by being even or odd, the
        // sex. Reordering the enum therefore changes both.
        const int variant = int(id % 10);
        // The portraits are men and women in turn, as the sexes are.
        QJsonObject profile{
            {"nickName", nickName},
            {"headImage", publishPicture(server, "avatar.png", [variant] { return paintAvatar(variant); })},
            {"sex", variant % 2 == 0 ? 1 : 0}};
        // Copied last, so a field in `extra` wins over a common one of the same name.
        for (auto field = extra.begin(); field != extra.end(); ++field)
            profile[field.key()] = field.value();
        // The phone number rises with the id, which keeps it unique among the strangers.
        server.accounts().add({id, QString::number(13900000001 + id - he), password, profile});
    }
}

} // namespace

void seedRequests(Server& server)
{
    seedStrangers(server);
    World& world = server.state<World>();
    FriendRequests& requests = server.state<FriendRequests>();
    // What `apply` returns is passed straight on to settle the request, and the first argument is
    // the one who was asked: `me` here, `bai` further down. Requests whose result is dropped stay
    // pending.
    requests.reject(me, requests.apply(jiang, me, "在吗？想请教一个问题"));
    requests.approve(me, requests.apply(song, me, "上次球场认识的，加个好友"));
    requests.apply(gu, me, "");
    requests.apply(he, me, "我是你的大学同学何以宁");
    requests.reject(bai, requests.apply(me, bai, "你好，我是林一舟"));
    requests.apply(me, linxi, "看了你的摄影作品，想交个朋友");

    // A group that `me` is not put into.
    Group& photographers = world.createGroup("光影摄影社", he, {linxi, bai});
    photographers.fields["beautifulMark"] = "1314";
    photographers.fields["isBfType"] = 1;
    // Drops the events gathered for `me` so far, so it has to stay last: seeding added below it
    // would leave its events behind.
    world.home(me).events.clear();
}

} // namespace ondrel::devserver::demo
