/*
 * Creates a group by gao whose member list leaves out `me`, and gives it an apply flag, a number
 * and a notice.
 */
#include "devserver/demo/demo.h"
#include "devserver/world/world.h"

namespace ondrel::devserver::demo {

void seedGroupToFind(Server& server)
{
    World& world = server.state<World>();
    Group& group = world.createGroup("湖畔摄影同好会", gao, {tang, lu, shen}, outsideGroup);
    group.fields["isApply"] = true;
    group.fields["beautifulMark"] = "556677";
    group.fields["notice"] = "每月第一个周六湖边外拍，新人请先看群相册里的作品要求。";
}

} // namespace ondrel::devserver::demo
