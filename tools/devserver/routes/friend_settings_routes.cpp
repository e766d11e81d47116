#include "devserver/world/world.h"

namespace ondrel::devserver {

namespace {

/// The caller's friendship with `other`; refused when there is none.
Relation& liveFriendship(World& world, UserId user, UserId other)
{
    auto& friends = world.home(user).friends;
    const auto found = friends.find(other);
    if (found == friends.end() || found->second.ended)
        throw Refusal("对方不是你的好友");
    return found->second;
}

/// A moments switch is the caller's alone, as a field of the friendship that the synchronisation carries.
Handler momentsSwitch(World& world, const char* key)
{
    return [&world, key](const Request& request) {
        Relation& relation = liveFriendship(world, request.userId, request.required("friendId").integer());
        relation.fields[key] = request.required(key).flag();
        relation.changedAt = world.stamp();
    };
}

} // namespace

void addFriendSettingsRoutes(Server& server)
{
    World& world = server.state<World>();
    server.put("/friend/noAllowHimLook", momentsSwitch(world, "noAllowHimLook"));
    server.put("/friend/noLookHim", momentsSwitch(world, "noLookHim"));
    // Both sides lose the friendship; the caller's conversation goes too unless it is to be kept.
    server.remove("/friend/delete/{id}", [&world](const Request& request) {
        const UserId other = request.idArg();
        liveFriendship(world, request.userId, other);
        world.unfriend(request.userId, other);
        if (!request.param("isSaveSession").flag(true))
            world.home(request.userId).conversations.erase(World::chatOf(request.userId, other));
    });
}

} // namespace ondrel::devserver
