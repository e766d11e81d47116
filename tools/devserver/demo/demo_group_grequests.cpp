/*
 * Prepares what a group manager has to deal with: notices in the hikers' group, and a riding club
 * with join requests, an invitation awaiting approval and a top message. It also files a request
 * by `me` to another group, found by its name, so that group and the hikers' must exist already.
 * The events of four users are cleared at the end.
 */
#include "core/common/clock.h"
#include "devserver/demo/demo.h"
#include "devserver/files.h"
#include "devserver/pictures.h"
#include "devserver/world/world.h"

namespace ondrel::devserver::demo {

namespace {

// Strangers of the request data, who ask to join.
enum : UserId { he = 10101, gu, song, jiang, linxi, bai };

void seedHikerNotices(World& world)
{
    Group& hikers = world.group(hikersGroup);
    world.postNotice(hikers, su, "装备清单：登山鞋、雨衣、头灯、充电宝，午饭各自准备。");
    world.postNotice(hikers, me, "本周六改为 7:00 集合，请大家提前十分钟到。");
    // Qt's JSON containers hand out copies, so each changed object is put back at its index and
    // the array is then stored again; without that the flags would be lost. The two posts above
    // make sure that indexes 0 and 1 exist.
    QJsonArray notices = hikers.notices;
    QJsonObject atAll = notices[0].toObject();
    atAll["isAtAll"] = true;
    notices[0] = atAll;
    QJsonObject pinned = notices[1].toObject();
    pinned["isTop"] = true;
    notices[1] = pinned;
    hikers.notices = notices;
    hikers.fields["notice"] = pinned.value("content");
}

void askToJoin(Server& server, World& world, const Group& group, UserId applicant, const QString& remark, int status)
{
    // The new id serves both as the key and as the record's own "id", which must agree.
    const qint64 id = server.nextId();
    world.groupRequests[id] = {{"id", id},         {"groupId", group.id}, {"sendId", applicant},
                               {"remark", remark}, {"status", status},    {"createTime", nowMs()}};
}

} // namespace

void seedGroupRequests(Server& server)
{
    World& world = server.state<World>();
    seedHikerNotices(world);

    // A club that `me` helps to run: people ask to join it, and an invitation waits for a leader.
    Group& riders = world.createGroup("城市骑行俱乐部", chen, {me, zhou, tang, gao});
    riders.members[me].isManager = true;
    riders.fields["isApply"] = true;
    askToJoin(server, world, riders, he, "我是何以宁，周末常去西湖骑行", 2);
    askToJoin(server, world, riders, jiang, "想加入", 3);
    // Naming std::pair for the first entry settles the type for the others. These four requests
    // share status 1, unlike the two above.
    for (const auto& [applicant, remark] : {std::pair{gu, "朋友推荐来的，想一起骑车"},
                                            {song, ""},
                                            {linxi, "我有一辆公路车，想找人一起练"},
                                            {bai, "你好，我是白牧"}})
        askToJoin(server, world, riders, applicant, remark, 1);
    // Taken by reference, so that the two fields below change the stored invitation and not a
    // copy.
    QJsonObject& invitation = world.invite(riders, tang, shen);
    invitation["needAdminApprove"] = true;
    invitation["inviteeStatus"] = 2;

    const QString url = publishPicture(server, "photo.jpg", [] { return paintLandscape(4); });
    const Message& route = world.send(
        chen, World::chatOf(riders),
        {Json(QJsonObject{{"url", url}, {"thumbUrl", thumbnailUrl(url)}, {"w", 1280}, {"h", 853}}).encode(), 1});
    riders.fields["topMessage"] = world.toJson(route, 0);

    // And one that he asked to join himself.
    for (const auto& [id, group] : world.groups())
        if (group.fields.value("name").toString() == u"光影摄影社")
            askToJoin(server, world, group, me, "想跟大家学习拍照", 1);
    // This stays last: it empties whatever events the four homes hold by now, and a step placed
    // after it could leave new ones.
    for (const UserId user : QList<UserId>{me, chen, shen, tang})
        world.home(user).events.clear();
}

} // namespace ondrel::devserver::demo
