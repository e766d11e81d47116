/*
 * Serves friends, the blacklist, friend groups, groups and group invitations out of the one shared
 * World. Handlers find and check their target first, refuse if it does not fit, and then change it
 * in place. Changed relations, blacklist entries and friend groups get a fresh world.stamp(), and
 * what is removed stays behind with an ended or deleted mark. A new handler that changes one of
 * these has to stamp it too, or the change carries the old stamp.
 */
#include "core/common/clock.h"
#include "devserver/world/world.h"

namespace ondrel::devserver {

namespace {

// Gives a reference into the user's own friend map, so callers change the stored relation
// directly. The contains check must come before the indexing, which would otherwise add an empty
// relation for a stranger. An ended friendship is refused just like one that never was.
Relation& friendOf(World& world, UserId user, UserId other)
{
    auto& friends = world.home(user).friends;
    if (!friends.contains(other) || friends[other].ended)
        throw Refusal("对方不是你的好友");
    return friends[other];
}

void addFriendRoutes(Server& server, World& world)
{
    server.get("/friend/find/{id}", [&server, &world](const Request& request) {
        const auto& friends = world.home(request.userId).friends;
        const UserId other = server.accounts().at(request.idArg()).id;
        // Somebody who is no friend, or no longer, is told apart as the service does.
        const bool isFriend = friends.contains(other) && !friends.at(other).ended;
        // A stranger is shown from a default Relation, so the remark or group left in an ended
        // friendship does not appear in the answer.
        QJsonObject found = world.relationJson(other, isFriend ? friends.at(other) : Relation());
        found["deleted"] = !isFriend;
        return found;
    });
    server.put("/friend/update/remark", [&world](const Request& request) {
        Relation& relation = friendOf(world, request.userId, request.required("friendId").integer());
        relation.fields["remarkNickName"] = request.body["remarkNickName"].text();
        relation.changedAt = world.stamp();
    });
    server.put("/friend/special-care", [&world](const Request& request) {
        Relation& relation = friendOf(world, request.userId, request.required("friendId").integer());
        relation.fields["isSpecialCare"] = request.required("specialCare").flag();
        relation.changedAt = world.stamp();
    });
    // Builds the handlers for both directions. Removing does not erase the entry but writes it
    // anew with ended set to true and a new stamp; adding the same user again overwrites that with
    // ended false.
    const auto block = [&world](bool ended) {
        return [&world, ended](const Request& request) {
            world.home(request.userId).blacklist[request.required("userId").integer()] = {
                {{"blackTime", nowMs()}}, ended, world.stamp()};
        };
    };
    server.post("/blacklist/add", block(false));
    server.remove("/blacklist/remove", block(true));
}

/// A friend group that has not been deleted; none when there is no such.
QJsonArray::iterator liveFriendGroup(QJsonArray& groups, qint64 id)
{
    // Gives groups.end() when nothing matches, which callers must test before use. The iterator
    // points into the array passed in, so it holds only while no group is added to or taken out of
    // it.
    return std::ranges::find_if(groups, [id](const QJsonValue& group) {
        return Json(group)["groupId"].integer() == id && !Json(group)["deleted"].isTrue();
    });
}

/// A friend group is stamped with its last change, and stays marked deleted, so that the changes carry both.
void addFriendGroupRoutes(Server& server, World& world)
{
    server.post("/friend/group/create", [&server, &world](const Request& request) {
        const QString name = request.required("groupName").text().trimmed();
        if (name.isEmpty())
            throw Refusal("分组名称不能为空");
        QJsonArray& groups = world.home(request.userId).friendGroups;
        qint64 sortNo = 0;
        // Deleted groups count as well: with 1, 2 and a deleted 5 the new group gets 6. The first
        // group of all gets 1.
        for (const QJsonValue& group : groups)
            sortNo = std::max(sortNo, Json(group)["sortNo"].integer());
        const QJsonObject group{
            {"groupId", server.nextId()}, {"groupName", name}, {"sortNo", sortNo + 1}, {"updateTime", world.stamp()}};
        groups.append(group);
        return group;
    });
    server.put("/friend/group/move", [&world](const Request& request) {
        const qint64 target = request.body["groupId"].integer();
        QJsonArray& groups = world.home(request.userId).friendGroups;
        // A target of 0 means no group and needs no lookup; deleting a group puts its friends back
        // to the same 0.
        if (target != 0 && liveFriendGroup(groups, target) == groups.end())
            throw Refusal("分组不存在");
        // All friends are looked up before the first is changed. friendOf throws for anyone who is
        // not a friend, so one bad id in the list leaves every relation as it was. The pointers
        // stay good because friendOf adds nothing to the map.
        QList<Relation*> moved;
        for (const Json& id : request.body["friendIds"].items())
            moved.append(&friendOf(world, request.userId, id.integer()));
        for (Relation* relation : moved) {
            relation->fields["groupId"] = target;
            relation->changedAt = world.stamp();
        }
    });
    server.remove("/friend/group/{id}", [&world](const Request& request) {
        Home& home = world.home(request.userId);
        const auto found = liveFriendGroup(home.friendGroups, request.idArg());
        if (found == home.friendGroups.end())
            throw Refusal("分组不存在");
        // toObject gives a copy, so the edited group has to be written back through the iterator
        // to take effect.
        QJsonObject group = found->toObject();
        group["deleted"] = true;
        group["updateTime"] = world.stamp();
        *found = group;
        // The friends of the deleted group go back to 0, each with its own stamp, so that the
        // changed relations are seen as well as the changed group.
        for (auto& [id, relation] : home.friends) {
            if (Json(relation.fields)["groupId"].integer() == request.idArg()) {
                relation.fields["groupId"] = 0;
                relation.changedAt = world.stamp();
            }
        }
    });
}

void addGroupRoutes(Server& server, World& world)
{
    server.get("/group/find/{id}",
               [&world](const Request& request) { return world.toJson(world.group(request.idArg()), request.userId); });
    server.get("/group/members/{id}", [&world](const Request& request) {
        QJsonArray members;
        // Only members changed after the version the client names are sent: for version 5 a member
        // at 6 is included and one at 5 is not.
        for (const auto& [user, member] : world.groupOf(request.userId, request.idArg()).members)
            if (member.version > request.query["version"].integer())
                members.append(world.memberJson(user, member));
        return members;
    });
    server.get("/group/notice/list/{id}",
               [&world](const Request& request) { return world.groupOf(request.userId, request.idArg()).notices; });
    server.post("/group/setTopMessage/{id}", [&world](const Request& request) {
        Group& group = world.groupOf(request.userId, request.idArg());
        if (!group.isLedBy(request.userId))
            throw Refusal("只有群主和管理员可以置顶消息");
        // The message is turned into JSON at this moment, and that rendering, not the message id,
        // is handed on as topMessage.
        const QJsonObject pinned = world.toJson(world.message(request.required("messageId").integer()), 0);
        world.changeGroup(group, {{"topMessage", pinned}}, MessageType::TopMessage);
    });
}

void addInvitationRoutes(Server& server, World& world)
{
    // Every invitation of the caller, whatever became of it, with the invitee's name for the inviter's list.
    server.get("/group/invite/request/list", [&server, &world](const Request& request) {
        QJsonArray mine;
        for (const auto& [id, invitation] : world.invitations) {
            if (invitation.value("inviterId") != request.userId && invitation.value("inviteeId") != request.userId)
                continue;
            // A copy, so that the nickname goes into the answer only and not into the stored
            // invitation.
            QJsonObject shown = invitation;
            shown["inviteeNickName"] = server.accounts().at(invitation.value("inviteeId").toInteger()).nickName();
            mine.append(shown);
        }
        return mine;
    });
    // The invitee answers once; one accepted that waits for a leader stays open for the leader and the inviter.
    const auto answer = [&world](const char* party, int status) {
        // Makes one handler per outcome: status 2 approves, 3 rejects and 4 recalls. The party is
        // the name of the invitation field that must hold the caller's id.
        return [&world, party, status](const Request& request) {
            const auto found = world.invitations.find(request.required("id").integer());
            const bool byInvitee = status != 4;
            // The tests run from left to right, so the entry is read only once it is known to
            // exist. An unknown id, another caller, a closed invitation and a second answer by the
            // invitee all get the same refusal.
            if (found == world.invitations.end() || found->second.value(party) != request.userId ||
                found->second.value("status") != 1 || (byInvitee && found->second.value("inviteeStatus") != 1))
                throw Refusal("邀请已失效");
            QJsonObject& invitation = found->second;
            // An approval that needs an admin sets inviteeStatus to 2 but leaves status at 1. The
            // invitee can then not answer again, while the inviter can still recall: status
            // becomes 4 and inviteeStatus keeps its 2.
            const bool waitsForAdmin = status == 2 && invitation.value("needAdminApprove").toBool();
            // A recalled invitation asks the invitee nothing more.
            if (byInvitee || invitation.value("inviteeStatus") == 1)
                invitation["inviteeStatus"] = status;
            invitation["status"] = waitsForAdmin ? 1 : status;
            // Status 2 comes only from the approve route, where the caller has been matched with
            // inviteeId, so request.userId is the one who joins.
            if (status == 2 && !waitsForAdmin)
                world.changeMember(world.group(invitation.value("groupId").toInteger()), request.userId, {});
            // Both sides are told, the caller included, and the content is encoded after the
            // changes above, so it carries the new statuses.
            for (const char* each : {"inviterId", "inviteeId"})
                world.raise(invitation.value(each).toInteger(), MessageType::GroupInvitationUpdated,
                            {{"id", found->first}, {"content", Json(invitation).encode()}});
        };
    };
    server.post("/group/invite/request/invitee/approve", answer("inviteeId", 2));
    server.post("/group/invite/request/invitee/reject", answer("inviteeId", 3));
    server.post("/group/invite/request/recall", answer("inviterId", 4));
}

} // namespace

void addRelationRoutes(Server& server)
{
    World& world = server.state<World>();
    addFriendRoutes(server, world);
    addFriendGroupRoutes(server, world);
    addGroupRoutes(server, world);
    addInvitationRoutes(server, world);
}

} // namespace ondrel::devserver
