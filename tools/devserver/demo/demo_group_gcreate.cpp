#include "devserver/demo/demo.h"
#include "devserver/world/world.h"

namespace ondrel::devserver::demo {

void seedGroupToFind(Server& server)
{
    World& world = server.state<World>();
    Group& group = world.createGroup("城市骑行俱乐部", gao, {tang, lu, shen}, outsideGroup);
    group.fields["isApply"] = true;
    group.fields["beautifulMark"] = "666888";
    group.fields["notice"] = "每周日早上 8 点滨江绿道集合，新人请先看群相册里的路线图。";
}

} // namespace ondrel::devserver::demo
