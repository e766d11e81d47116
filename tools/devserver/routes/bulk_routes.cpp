#include "devserver/world/world.h"

namespace ondrel::devserver {

void addBulkRoutes(Server& server)
{
    World& world = server.state<World>();
    // Ids come as integers or as texts alike.
    server.remove("/friend/batch/delete", [&world](const Request& request) {
        for (const Json& id : request.required("friendIds").items()) {
            const auto& friends = world.home(request.userId).friends;
            const auto found = friends.find(id.integer());
            if (found != friends.end() && !found->second.ended)
                world.unfriend(request.userId, id.integer());
        }
    });
    server.remove("/group/quit/batch", [&world](const Request& request) {
        for (const Json& id : request.required("groupIds").items()) {
            Group& group = world.groupOf(request.userId, id.integer());
            Member member = group.members.at(request.userId);
            member.quit = true;
            world.changeMember(group, request.userId, member);
        }
    });
}

} // namespace ondrel::devserver
