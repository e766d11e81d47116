#include "core/common/clock.h"
#include "devserver/demo/demo.h"
#include "devserver/files.h"
#include "devserver/pictures.h"
#include "devserver/world/world.h"

namespace ondrel::devserver::demo {

namespace {

/// Friends of `me` whom the tools for abnormal friends find.
enum : UserId { wen = 10401, qiao, fang, lan, mo, ye, cui, ruan };

constexpr qint64 dayMs = 24LL * 3600 * 1000;

} // namespace

void seedAbnormalFriends(Server& server)
{
    World& world = server.state<World>();
    const struct {
        UserId id;
        const char* nickName;
        QJsonObject extra;
    } friends[] = {
        {wen, "温若", {{"lastOfflineTime", nowMs() - 40 * dayMs}}},
        {qiao, "乔木", {{"lastOfflineTime", nowMs() - 100 * dayMs}}},
        {fang, "方远", {{"lastOfflineTime", nowMs() - 200 * dayMs}}},
        {lan, "蓝调", {{"isBanned", true}}},
        {mo, "墨白", {{"status", 1}}},
        {ye, "叶知秋", {}},
        {cui, "崔小满", {}},
        {ruan, "阮星", {{"lastOfflineTime", nowMs() - 45 * dayMs}}},
    };
    for (const auto& [id, nickName, extra] : friends) {
        QJsonObject profile{{"nickName", nickName}, {"online", false}};
        // One of them has no picture, as some people never choose one.
        if (id != ruan)
            profile["headImage"] = publishPicture(server, "avatar.png", [id] { return paintAvatar(int(id % 10)); });
        for (auto field = extra.begin(); field != extra.end(); ++field)
            profile[field.key()] = field.value();
        server.accounts().add({id, QString::number(13700000001 + id - wen), password, profile});
        world.befriend(me, id);
    }
    world.home(me).friends[qiao].fields["remarkNickName"] = "乔老师";
    // Ye removed `me` on his side only; Cui put him on the blacklist.
    world.home(ye).friends[me].ended = true;
    world.home(cui).blacklist[me] = {{}, false, world.stamp()};

    Group& market = world.createGroup("低价转让群", wen, {me, qiao, fang});
    market.fields["isBanned"] = true;
    market.fields["banReason"] = "发布违规交易信息";
    Group& lottery = world.createGroup("幸运抽奖福利", fang, {me, wen});
    lottery.fields["isBanned"] = true;
}

} // namespace ondrel::devserver::demo
