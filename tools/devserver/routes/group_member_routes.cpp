/*
 * Registers the routes that change a group's settings, members, managers and invitations. Handlers
 * look the group up through the caller, check his rank and the ids he names, and throw Refusal
 * before they change what the check protects. They share the one World that the server holds, by
 * reference, so it must live as long as the routes do. An invitation made here carries
 * needAdminApprove, which the review routes for group requests read once the invitee has accepted.
 */
#include "devserver/routes/routes.h"
#include "devserver/world/world.h"

namespace ondrel::devserver {

namespace {

// The only body keys that updateGroupSetting copies into the group. A key outside this list is
// ignored, so a new switch has to be added here before that route can change it. isAllMuted and
// isForbidModifyNick have routes of their own instead.
constexpr std::array settingKeys{"isAllowInvite",       "isAllowShareCard",  "isApply",
                                 "isForbidForward",     "isForbidSave",      "isForbidCollect",
                                 "isForbidViewMembers", "isForbidAddFriend", "isCloseMemberChangeNotice",
                                 "isAllowSearchGroup",  "isAllowSendLink"};

/// The group of the request, which only its owner and managers may change.
Group& ledGroup(World& world, const Request& request, const char* idKey = "groupId")
{
    // `idKey` is there because the group mute route sends the group's id as "id", while the others
    // send "groupId".
    Group& group = world.groupOf(request.userId, request.required(idKey).integer());
    if (!group.isLedBy(request.userId))
        throw Refusal("只有群主和管理员可以操作");
    return group;
}

QList<UserId> usersOf(const Request& request)
{
    // The ids keep the order of the request. An empty list is refused, so callers can count on at
    // least one user.
    QList<UserId> users;
    for (const Json& id : request.required("userIds").items())
        users.append(id.integer());
    if (users.isEmpty())
        throw Refusal("请选择成员");
    return users;
}

/// The members whom the caller may act on: a manager acts on ordinary members only.
QList<UserId> actedOn(const Group& group, const Request& request)
{
    // Nothing is changed here, so one bad id refuses the whole request before a caller starts its
    // own loop. The membership test also has to come before `members.at`, which throws for a user
    // without an entry.
    QList<UserId> users = usersOf(request);
    for (const UserId user : users) {
        if (!group.has(user))
            throw Refusal("该用户不在群内");
        // Suppose 1 owns the group and 2 and 3 are managers: 2 may act on an ordinary member, but
        // not on 1, on 3 or on himself. The owner passes for everyone, even for himself, so a
        // route that must not allow that needs its own check.
        if (request.userId != group.owner && (user == group.owner || group.members.at(user).isManager))
            throw Refusal("不能对群主或管理员操作");
    }
    return users;
}

void addRuleRoutes(Server& server, World& world)
{
    server.put("/group/updateGroupSetting", [&world](const Request& request) {
        Group& group = ledGroup(world, request);
        // Only the keys present in the body are collected, so a client can send one switch without
        // resetting the rest. The values are turned into flags before they are stored.
        QJsonObject changed;
        for (const char* key : settingKeys)
            if (request.body.contains(key))
                changed[key] = request.body[key].flag();
        if (changed.isEmpty())
            throw Refusal("没有要修改的设置");
        world.changeGroup(group, changed);
    });
    server.put("/group/muted", [&world](const Request& request) {
        Group& group = ledGroup(world, request, "id");
        world.changeGroup(group, {{"isAllMuted", request.required("isMuted").flag()}}, MessageType::GroupAllMuted);
    });
    server.put("/group/nickModifySwitch", [&world](const Request& request) {
        Group& group = ledGroup(world, request);
        world.changeGroup(group, {{"isForbidModifyNick", request.required("isForbidModifyNick").flag()}});
    });
}

void addMemberRoutes(Server& server, World& world)
{
    server.put("/group/members/muted", [&world](const Request& request) {
        Group& group = ledGroup(world, request);
        const bool muted = request.required("isMuted").flag();
        QJsonArray ids;
        // The range of this loop is worked out once, before the first pass, so all the ids are
        // checked before the first member is muted.
        for (const UserId user : actedOn(group, request)) {
            Member member = group.members.at(user);
            member.isMuted = muted;
            // The member and the group take the same stamp, so both versions show the change. With
            // several users, the group ends with the stamp of the last one.
            member.version = group.version = world.stamp();
            group.members[user] = member;
            ids.append(user);
        }
        // One event lists all the ids, so each party hears once per request and not once per muted
        // member.
        for (const UserId each : world.partiesOf(World::chatOf(group)))
            world.raise(each, MessageType::GroupMemberMuted,
                        {{"groupId", group.id}, {"userIds", ids}, {"isMuted", muted}, {"sendId", request.userId}});
    });
    server.put("/group/members/remarkNickName", [&world](const Request& request) {
        Group& group = world.groupOf(request.userId, request.required("groupId").integer());
        const UserId user = request.required("userId").integer();
        if (!group.has(user))
            throw Refusal("该用户不在群内");
        // A member may rename himself; renaming somebody else takes the owner or a manager.
        if (user != request.userId && !group.isLedBy(request.userId))
            throw Refusal("只有群主和管理员可以修改成员昵称");
        Member member = group.members.at(user);
        member.fields["remarkNickName"] = request.required("remarkNickName").text();
        world.changeMember(group, user, member);
    });
    server.remove("/group/members/remove", [&world](const Request& request) {
        Group& group = ledGroup(world, request);
        // For a manager `actedOn` already refuses his own id, so the check below matters for the
        // owner, whom `actedOn` lets through.
        const auto users = actedOn(group, request);
        // All or nothing: every id is checked before anyone is removed.
        if (std::ranges::find(users, request.userId) != users.end())
            throw Refusal("不能移除自己");
        for (const UserId user : users) {
            Member member = group.members.at(user);
            // The member's entry is kept and marked as quit, not erased. Manager rights are
            // dropped with it, so they don't stay on the entry of someone who left.
            member.quit = true;
            member.isManager = false;
            world.changeMember(group, user, member);
        }
    });
}

void addManagerRoutes(Server& server, World& world)
{
    // Builds the handler for both routes; `isManager` is captured by value because the handler
    // runs long after `appoint` has returned.
    const auto appoint = [&world](bool isManager) {
        return [&world, isManager](const Request& request) {
            Group& group = world.groupOf(request.userId, request.required("groupId").integer());
            if (request.userId != group.owner)
                throw Refusal("只有群主可以设置管理员");
            const auto users = usersOf(request);
            // A loop of its own ahead of the changes: if the second of three ids is the owner or a
            // stranger, the first hasn't been promoted yet.
            for (const UserId user : users)
                if (!group.has(user) || user == group.owner)
                    throw Refusal(isManager ? "该用户不能设为管理员" : "该用户不是管理员");
            for (const UserId user : users) {
                Member member = group.members.at(user);
                member.isManager = isManager;
                world.changeMember(group, user, member);
            }
        };
    };
    server.post("/group/manager/add", appoint(true));
    server.remove("/group/manager/remove", appoint(false));
}

void addInviteRoute(Server& server, World& world)
{
    // An ordinary member's invitation into a group that reviews its joiners waits for a manager too.
    server.post("/group/invite", [&world](const Request& request) {
        Group& group = world.groupOf(request.userId, request.required("groupId").integer());
        const bool leads = group.isLedBy(request.userId);
        // A group that has never stored isAllowInvite counts as allowing it, through the default
        // of true. The owner and managers aren't bound by the switch.
        if (!leads && !Json(group.fields)["isAllowInvite"].flag(true))
            throw Refusal("群主已禁止普通成员邀请好友");
        const bool needsApproval = !leads && Json(group.fields)["isApply"].flag();
        int invited = 0;
        for (const Json& id : request.required("friendIds").items()) {
            const UserId invitee = id.integer();
            // People already in the group are skipped, not refused: of three friends with one
            // inside, two are invited. The request fails only when nobody is left to invite.
            if (invitee == 0 || group.has(invitee))
                continue;
            // The mark is written straight into the record that `invite` gives back. The same
            // value is returned to the caller, so his client knows whether a leader still has to
            // agree.
            world.invite(group, request.userId, invitee)["needAdminApprove"] = needsApproval;
            ++invited;
        }
        if (invited == 0)
            throw Refusal("所选好友均已在群内");
        return QJsonObject{{"needAdminApprove", needsApproval}};
    });
}

} // namespace

void addGroupMemberRoutes(Server& server)
{
    // The World is fetched once, and the handlers keep the reference.
    World& world = server.state<World>();
    addRuleRoutes(server, world);
    addMemberRoutes(server, world);
    addManagerRoutes(server, world);
    addInviteRoute(server, world);
}

} // namespace ondrel::devserver
