#include "devserver/world/world.h"

namespace ondrel::devserver {

namespace {

/// The ids of a list in the body, given as integers or as texts alike.
QList<qint64> idsIn(const Request& request, const char* key)
{
    QList<qint64> ids;
    for (const Json& id : request.body[key].items())
        if (const std::optional<qint64> value = id.optInteger())
            ids.append(*value);
    return ids;
}

} // namespace

/// What the bulk pages change. Ids come as integers or as texts alike; a request that cannot be done whole changes
/// nothing.
void addBulkRoutes(Server& server)
{
    World& world = server.state<World>();

    server.remove("/friend/batch/delete", [&world](const Request& request) {
        const QList<qint64> ids = idsIn(request, "friendIds");
        if (ids.isEmpty())
            throw Refusal("请选择要删除的好友");
        // Those who are no longer friends, such as the ones who deleted the user, are passed over.
        const auto& friends = world.home(request.userId).friends;
        for (const qint64 id : ids)
            if (const auto found = friends.find(id); found != friends.end() && !found->second.ended)
                world.unfriend(request.userId, id);
    });
    server.put("/session/dnd/batch", [&world](const Request& request) {
        QStringList chats;
        for (const qint64 id : idsIn(request, "friendIds"))
            chats.append(World::chatOf(request.userId, id));
        for (const qint64 id : idsIn(request, "groupIds"))
            chats.append(World::chatOf(world.groupOf(request.userId, id)));
        const bool isDnd = request.body["isDnd"].flag(true);
        for (const QString& chat : chats)
            world.touch(request.userId, chat).isDnd = isDnd;
    });
    server.remove("/group/quit/batch", [&world](const Request& request) {
        const QList<qint64> ids = idsIn(request, "groupIds");
        if (ids.isEmpty())
            throw Refusal("请选择要退出的群聊");
        QList<Group*> groups;
        for (const qint64 id : ids) {
            Group& group = world.groupOf(request.userId, id);
            if (group.owner == request.userId)
                throw Refusal("群主不能退出群聊，请解散群聊");
            groups.append(&group);
        }
        for (Group* group : groups) {
            Member member = group->members.at(request.userId);
            member.quit = true;
            member.isManager = false;
            world.changeMember(*group, request.userId, member);
        }
    });
}

} // namespace ondrel::devserver
