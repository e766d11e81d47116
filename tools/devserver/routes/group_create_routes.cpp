/*
 * Creates groups and brings users into them, either at once or by way of an application. Both
 * joining routes refuse someone who is already in and ask needsApproval; a group without approval
 * lets the user in through admit. With approval, the join route refuses, while the apply route
 * stores a pending application in World and tells the group's leaders.
 */
#include "core/common/clock.h"
#include "devserver/routes/routes.h"
#include "devserver/world/world.h"

namespace ondrel::devserver {

namespace {

/// Lets `user` in at once, as a group without approval does.
void admit(World& world, Group& group, UserId user)
{
    // Someone who was in the group before keeps the other member fields, such as a nickname, but
    // comes back as a plain member: not a manager and not muted.
    Member member = group.members.contains(user) ? group.members.at(user) : Member{};
    member.quit = false;
    member.isManager = false;
    member.isMuted = false;
    world.changeMember(group, user, member);
    world.raise(
        user, MessageType::GroupCreated,
        {{"groupId", group.id}, {"groupName", group.fields["name"]}, {"groupHeadImage", group.fields["headImage"]}});
}

bool needsApproval(const Group& group)
{
    // A group without "isApply" gives false, so it is open to all.
    return group.fields.value("isApply").toBool();
}

} // namespace

void addGroupCreateRoutes(Server& server)
{
    World& world = server.state<World>();
    server.post("/group/create", [&world](const Request& request) {
        const QString name = request.body.first("name", "groupName").text().trimmed();
        if (name.isEmpty())
            throw Refusal("群名称不能为空");
        QList<UserId> members;
        // Zero and the creator's own id are left out, as the creator is passed to createGroup
        // separately.
        for (const Json& id : request.body["memberIds"].items())
            if (const UserId user = id.integer(); user != 0 && user != request.userId)
                members.append(user);
        Group& group = world.createGroup(name, request.userId, members);
        // `group` refers to the group World holds, so the picture is stored and shows in the
        // answer below. Without a thumbnail the full picture serves as one.
        if (const QString picture = request.body["headImage"].text(); !picture.isEmpty()) {
            group.fields["headImage"] = picture;
            group.fields["headImageThumb"] = request.body["headImageThumb"].text(picture);
        }
        return world.toJson(group, request.userId);
    });

    server.post("/group/join/{id}", [&world](const Request& request) {
        Group& group = world.group(request.idArg());
        if (group.has(request.userId))
            throw Refusal("你已在群聊中");
        if (needsApproval(group))
            throw Refusal("该群需要群主或管理员审核，请发送入群申请");
        admit(world, group, request.userId);
        return world.toJson(group, request.userId);
    });

    // Without approval the applicant is let in at once; else the owner and the managers are asked.
    server.post("/group/request/apply", [&world, &server](const Request& request) {
        Group& group = world.group(request.required("groupId").integer());
        if (group.has(request.userId))
            throw Refusal("你已在群聊中");
        if (!needsApproval(group)) {
            admit(world, group, request.userId);
            // Status 2 tells the client that it is in already; the answer at the end gives 1, for
            // waiting, with the application's id.
            return QJsonObject{{"status", 2}, {"groupId", group.id}};
        }
        // Only a pending application to the same group stands in the way; one with another status
        // does not stop a new try.
        for (const auto& [id, pending] : world.groupRequests)
            if (pending.value("groupId") == group.id && pending.value("sendId") == request.userId &&
                pending.value("status") == 1)
                throw Refusal("已申请过该群，请等待审核");
        const Account& applicant = server.accounts().at(request.userId);
        const qint64 id = server.nextId();
        // Names and pictures are copied in, so the application goes on showing them as they were
        // when it was made.
        const QJsonObject application{{"id", id},
                                      {"groupId", group.id},
                                      {"recvNickName", group.fields["name"]},
                                      {"groupHeadImage", group.fields["headImage"]},
                                      {"sendId", request.userId},
                                      {"sendNickName", applicant.nickName()},
                                      {"sendHeadImage", applicant.headImage()},
                                      {"remark", request.body["remark"].text()},
                                      {"status", 1},
                                      {"createTime", nowMs()}};
        world.groupRequests[id] = application;
        // The application is stored by now, so its id in the event can be looked up. Each leader
        // gets an event of their own, and ordinary members get none.
        for (const auto& [user, member] : group.members)
            if (group.isLedBy(user))
                world.raise(user, MessageType::GroupRequest,
                            {{"id", id}, {"groupId", group.id}, {"sendId", request.userId}});
        return QJsonObject{{"status", 1}, {"id", id}};
    });
}

} // namespace ondrel::devserver
