/*
 * Changes a group's shared details and the caller's own remark and nickname in one request, then
 * answers with the group as the caller sees it. All refusals come before the first write, so a
 * refused request leaves nothing half changed.
 */
#include "devserver/routes/routes.h"
#include "devserver/world/world.h"

namespace ondrel::devserver {

void addGroupChangeRoutes(Server& server)
{
    World& world = server.state<World>();
    // The group's own name and picture are for its leaders; the remark and the nickname are the caller's alone.
    server.put("/group/modify", [&world](const Request& request) {
        Group& group = world.groupOf(request.userId, request.required("id").integer());
        QJsonObject shared;
        // Only keys that are present count: a missing one stays as it is, while an empty picture
        // is taken as a new value.
        for (const char* key : {"name", "headImage", "headImageThumb"})
            if (request.body.contains(key))
                shared[key] = request.body[key].text();
        if (shared.contains("name") && shared["name"].toString().trimmed().isEmpty())
            throw Refusal("群名称不能为空");
        if (!shared.isEmpty() && !group.isLedBy(request.userId))
            throw Refusal("只有群主和管理员可以修改群资料");

        bool changedOwn = false;
        if (request.body.contains("remarkGroupName")) {
            world.home(request.userId).groupFields[group.id]["remarkGroupName"] =
                request.body["remarkGroupName"].text();
            changedOwn = true;
        }
        if (request.body.contains("remarkNickName")) {
            Member member = group.members.at(request.userId);
            member.fields["remarkNickName"] = request.body["remarkNickName"].text();
            world.changeMember(group, request.userId, member);
        }
        if (!shared.isEmpty())
            world.changeGroup(group, shared);
        else if (changedOwn) {
            // With the remark alone neither changeGroup nor its notice runs, so the version is
            // stamped here and only the caller is told.
            group.version = world.stamp();
            world.raise(request.userId, MessageType::GroupChanged, {{"groupId", group.id}});
        }
        return world.toJson(group, request.userId);
    });
}

} // namespace ondrel::devserver
