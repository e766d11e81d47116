#include "core/common/clock.h"
#include "devserver/demo/demo.h"
#include "devserver/world/world.h"

namespace ondrel::devserver::demo {

void seedBlacklist(Server& server)
{
    World& world = server.state<World>();
    // Without a picture, so that the list draws one for him.
    const UserId faceless = server.accounts().add({.profile = {{"nickName", "骚扰电话"}}}).id;
    world.home(me).blacklist[faceless] = {.changedAt = world.stamp()};
    // Blocked on different days, the oldest last.
    constexpr qint64 day = 24 * 3600 * 1000;
    int daysAgo = 40;
    for (auto& [blocked, relation] : world.home(me).blacklist) {
        relation.fields["blackTime"] = nowMs() - daysAgo * day;
        daysAgo -= 17;
    }
}

} // namespace ondrel::devserver::demo
