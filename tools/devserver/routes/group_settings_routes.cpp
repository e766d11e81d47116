/*
 * Handles leaving and disbanding a group, and raising its level with a member tier that its owner
 * holds. Leaving and disbanding only mark entries as quit, so the group and its member list
 * remain. The tiers come from ActiveMembers, a state of the server that is saved as JSON and
 * loaded back by the two methods here.
 */
#include "devserver/routes/group_settings_routes.h"

#include "devserver/routes/routes.h"
#include "devserver/world/world.h"

namespace ondrel::devserver {

QJsonObject ActiveMembers::save() const
{
    QJsonObject saved;
    // JSON keys are text, so user 42 is saved under "42", and `load` turns the key back into a
    // number.
    for (const auto& [user, tiers] : byUser)
        saved[QString::number(user)] = tiers;
    return saved;
}

void ActiveMembers::load(const Json& saved)
{
    // Loading replaces what was there: users missing from `saved` must not keep their earlier
    // tiers.
    byUser.clear();
    const QJsonObject users = saved.object();
    for (auto entry = users.begin(); entry != users.end(); ++entry)
        byUser[entry.key().toLongLong()] = entry.value().toArray();
}

void addGroupSettingsRoutes(Server& server)
{
    World& world = server.state<World>();
    ActiveMembers& active = server.state<ActiveMembers>();

    server.remove("/group/quit/{id}", [&world](const Request& request) {
        Group& group = world.groupOf(request.userId, request.idArg());
        // The owner can't simply leave, since the group would go on without the one who may
        // appoint managers or disband it.
        if (group.owner == request.userId)
            throw Refusal("群主不能退出群聊，请解散群聊");
        Member member = group.members.at(request.userId);
        member.quit = true;
        member.isManager = false;
        world.changeMember(group, request.userId, member);
        return QJsonValue();
    });
    // Everybody leaves; the group stays for the history.
    server.remove("/group/delete/{id}", [&world](const Request& request) {
        Group& group = world.groupOf(request.userId, request.idArg());
        if (group.owner != request.userId)
            throw Refusal("只有群主可以解散群聊");
        // The ids are gathered first so that `changeMember` isn't called while the loop walks the
        // same member map. Those who had already quit are left out and aren't changed again.
        QList<UserId> present;
        for (const auto& [user, member] : group.members)
            if (!member.quit)
                present.append(user);
        for (const UserId user : present) {
            Member member = group.members.at(user);
            member.quit = true;
            world.changeMember(group, user, member);
        }
        return QJsonValue();
    });

    // Indexing the map gives a user without tiers an empty entry, so he gets an empty list and not
    // an error.
    server.get("/vip/commodity/active", [&active](const Request& request) { return active.byUser[request.userId]; });
    server.post("/group/upgradeLevel", [&world, &active](const Request& request) {
        Group& group = world.groupOf(request.userId, request.required("groupId").integer());
        if (group.owner != request.userId)
            throw Refusal("仅群主可操作群升级");
        const qint64 level = request.required("memberLevel").integer();
        const QJsonArray& tiers = active.byUser[request.userId];
        // A tier without memberLevel reads as -1, so it can't pass for level 0. If the owner holds
        // levels 1 and 2 and asks for 2, the group takes its member limit from the second tier,
        // never from the request.
        const auto tier = std::ranges::find_if(
            tiers, [level](const QJsonValue& each) { return Json(each)["memberLevel"].integer(-1) == level; });
        if (tier == tiers.end())
            throw Refusal("没有生效中的该等级会员");
        world.changeGroup(group,
                          {{"groupLevel", level}, {"groupMemberLimit", Json(*tier)["groupMemberLimit"].integer()}});
        return world.toJson(group, request.userId);
    });
}

} // namespace ondrel::devserver
