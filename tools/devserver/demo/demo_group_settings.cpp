/*
 * Makes su a manager of the hikers' group, mutes xia there, and gives the group a number and a
 * level. It also lists two group memberships for `me`. The group is looked up, so it must have
 * been created before.
 */
#include "devserver/demo/demo.h"
#include "devserver/routes/group_settings_routes.h"
#include "devserver/world/world.h"

namespace ondrel::devserver::demo {

void seedGroupSettings(Server& server)
{
    World& world = server.state<World>();
    Group& hikers = world.group(hikersGroup);
    hikers.members[su].isManager = true;
    hikers.members[xia].isMuted = true;
    hikers.fields["beautifulMark"] = "888666";
    hikers.fields["isBfType"] = 1;
    hikers.fields["groupLevel"] = 1;

    server.state<ActiveMembers>().byUser[me] = {
        QJsonObject{{"memberLevel", "2"}, {"memberName", "黄金会员群"}, {"groupMemberLimit", 1000}},
        QJsonObject{{"memberLevel", "3"}, {"memberName", "钻石会员群"}, {"groupMemberLimit", 3000}},
    };
}

} // namespace ondrel::devserver::demo
