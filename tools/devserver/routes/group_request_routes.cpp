/*
 * Serves the lists and decisions for requests to join a group and for invitations that need a
 * leader's consent. Both kinds are JSON records in the World, with a status that starts at 1 and
 * moves to 2 when approved, 3 when rejected or 4 when recalled. A decision finds the open record,
 * checks the caller, writes the status, adds the member if approved, and raises an event for the
 * people concerned. The list routes work on copies, so the names they add never reach the stored
 * records.
 */
#include "devserver/routes/routes.h"
#include "devserver/world/world.h"

namespace ondrel::devserver {

namespace {

// A record with this status can still be decided; `openRecord` refuses the others.
constexpr int pending = 1;

// The applicant may be stored under either of two keys, so code that needs him should come through
// here and not read one key directly.
UserId applicantOf(const QJsonObject& request)
{
    return Json(request).first("sendId", "userId").integer();
}

/// One page of `records`, newest first, as the paged lists give it.
QJsonObject pageOf(const Request& request, QList<QJsonObject> records)
{
    // A page size of 500 becomes 100 and a page number of 0 becomes 1, so the offset below can't
    // be negative. Page 3 of size 20 starts at index 40; a page past the end gives no records, but
    // still the full total.
    const int size = std::clamp(int(request.query["pageSize"].integer(20)), 1, 100);
    const int page = std::max(1, int(request.query["pageNo"].integer(1)));
    // Sorting by descending id is what puts the newest first. `records` is taken by value, so the
    // caller's list keeps its order.
    std::ranges::sort(records, std::greater{}, [](const QJsonObject& each) { return each.value("id").toInteger(); });
    QJsonArray shown;
    for (const QJsonObject& record : records.mid(qsizetype(page - 1) * size, size))
        shown.append(record);
    return {{"records", shown}, {"total", records.size()}, {"current", page}, {"size", size}};
}

/// A request as the lists show it, named after what the world knows now.
QJsonObject shownRequest(Server& server, World& world, QJsonObject request)
{
    // If the group is no longer known, the name and picture already in the record, if there are
    // any, stay as they are.
    const auto found = world.groups().find(request.value("groupId").toInteger());
    if (found != world.groups().end()) {
        request["recvNickName"] = found->second.fields.value("name");
        request["groupHeadImage"] = found->second.fields.value("headImage");
    }
    const Account& applicant = server.accounts().at(applicantOf(request));
    // Written back under one key, so clients find the applicant in sendId even when the record had
    // him under userId.
    request["sendId"] = applicant.id;
    request["sendNickName"] = applicant.nickName();
    request["sendHeadImage"] = applicant.headImage();
    return request;
}

QList<UserId> leadersOf(const Group& group)
{
    // Goes through `isLedBy` and not the manager flag alone, so that the owner is included.
    QList<UserId> leaders;
    for (const auto& [user, member] : group.members)
        if (group.isLedBy(user))
            leaders.append(user);
    return leaders;
}

/// The request or invitation of the query's `id`, still open.
QJsonObject& openRecord(std::map<qint64, QJsonObject>& records, const Request& request, const char* refusal)
{
    // A record without a status counts as pending. An unknown id and a settled record get the same
    // refusal, which also stops a second leader from deciding a request again.
    const auto found = records.find(request.required("id").integer());
    if (found == records.end() || Json(found->second)["status"].integer(pending) != pending)
        throw Refusal(refusal);
    return found->second;
}

void addRequestRoutes(Server& server, World& world)
{
    server.get("/group/request/page", [&server, &world](const Request& request) {
        // Any tab other than "send", or none, gives the received list.
        const bool received = request.query["tab"].text() != u"send";
        QList<QJsonObject> records;
        for (const auto& [id, record] : world.groupRequests) {
            const auto group = world.groups().find(record.value("groupId").toInteger());
            const bool mine = applicantOf(record) == request.userId;
            const bool leads = group != world.groups().end() && group->second.isLedBy(request.userId);
            // Received means requests to groups that the caller leads, without his own; sent means
            // his own, even when the group is gone.
            if (received ? leads && !mine : mine)
                records.append(shownRequest(server, world, record));
        }
        return pageOf(request, records);
    });

    // The applicant hears the answer, and every leader sees the request settled.
    const auto settle = [&world](int status, MessageType event) {
        return [&world, status, event](const Request& request) {
            QJsonObject& record = openRecord(world.groupRequests, request, "申请已处理");
            Group& group = world.group(record.value("groupId").toInteger());
            // The id alone finds the record, whoever asks, so the right to decide it has to be
            // checked against the record's group.
            if (!group.isLedBy(request.userId))
                throw Refusal("只有群主和管理员可以审核入群申请");
            record["status"] = status;
            const UserId applicant = applicantOf(record);
            // Approval passes a freshly built Member, so marks from an earlier stay, such as
            // having quit, aren't carried over from the old entry.
            if (status == 2)
                world.changeMember(group, applicant, {});
            const QJsonObject payload{{"id", record.value("id")},
                                      {"groupId", group.id},
                                      {"groupName", group.fields.value("name")},
                                      {"groupHeadImage", group.fields.value("headImage")},
                                      {"sendId", request.userId},
                                      {"recvId", applicant}};
            // The applicant is added by hand because he isn't among the leaders, whether he was
            // let in as an ordinary member or turned away.
            for (const UserId user : leadersOf(group) + QList{applicant})
                world.raise(user, event, payload);
        };
    };
    server.post("/group/request/approve", settle(2, MessageType::GroupRequestApproved));
    server.post("/group/request/reject", settle(3, MessageType::GroupRequestRejected));
    server.post("/group/request/recall", [&world](const Request& request) {
        QJsonObject& record = openRecord(world.groupRequests, request, "申请已处理");
        if (applicantOf(record) != request.userId)
            throw Refusal("只能撤回自己的申请");
        // The status is written before the group is looked up, so a recall also works when the
        // group is gone; then there is just nobody to tell.
        record["status"] = 4;
        const auto group = world.groups().find(record.value("groupId").toInteger());
        if (group == world.groups().end())
            return;
        for (const UserId user : leadersOf(group->second))
            world.raise(user, MessageType::GroupRequestRejected,
                        {{"id", record.value("id")}, {"groupId", group->first}, {"sendId", request.userId}});
    });
}

/// Invitations that an ordinary member made and the invitee accepted wait for a leader.
void addReviewRoutes(Server& server, World& world)
{
    // Four things must hold: the invitation was marked as needing approval, it is undecided, the
    // invitee has accepted (inviteeStatus 2), and `user` leads the group. The list and the
    // decisions share this test, so a leader can decide exactly what his list shows him.
    const auto waitsFor = [&world](const QJsonObject& invitation, UserId user) {
        const auto group = world.groups().find(invitation.value("groupId").toInteger());
        return invitation.value("needAdminApprove").toBool() && invitation.value("status").toInteger() == pending &&
               invitation.value("inviteeStatus").toInteger() == 2 && group != world.groups().end() &&
               group->second.isLedBy(user);
    };
    server.get("/group/invite/request/admin/pending/page", [&server, &world, waitsFor](const Request& request) {
        QList<QJsonObject> records;
        for (const auto& [id, invitation] : world.invitations) {
            if (!waitsFor(invitation, request.userId))
                continue;
            QJsonObject shown = invitation;
            // Works on the copy, so the nickname is the current one and isn't stored with the
            // invitation.
            shown["inviteeNickName"] = server.accounts().at(invitation.value("inviteeId").toInteger()).nickName();
            records.append(shown);
        }
        return pageOf(request, records);
    });
    const auto review = [&world, waitsFor](int status) {
        return [&world, waitsFor, status](const Request& request) {
            QJsonObject& invitation = openRecord(world.invitations, request, "邀请已处理");
            // `openRecord` has only checked the status, so this also stops a leader from deciding
            // an invitation that the invitee hasn't accepted yet.
            if (!waitsFor(invitation, request.userId))
                throw Refusal("只有群主和管理员可以审核邀请");
            invitation["status"] = status;
            invitation["adminStatus"] = status;
            Group& group = world.group(invitation.value("groupId").toInteger());
            const UserId invitee = invitation.value("inviteeId").toInteger();
            if (status == 2)
                world.changeMember(group, invitee, {});
            const QJsonObject payload{{"id", invitation.value("id")},
                                      {"groupId", group.id},
                                      {"groupName", group.fields.value("name")},
                                      {"sendId", request.userId},
                                      {"content", Json(invitation).encode()}};
            // Leaders come first, then the inviter and the invitee if they aren't in the list yet.
            // An inviter who has become a manager since is therefore told once, not twice.
            QList<UserId> told = leadersOf(group);
            for (const char* party : {"inviterId", "inviteeId"})
                if (const UserId user = invitation.value(party).toInteger(); !told.contains(user))
                    told.append(user);
            for (const UserId user : told)
                world.raise(user, MessageType::GroupInvitationAnswered, payload);
        };
    };
    server.post("/group/invite/request/admin/approve", review(2));
    server.post("/group/invite/request/admin/reject", review(3));
}

} // namespace

void addGroupRequestRoutes(Server& server)
{
    World& world = server.state<World>();
    addRequestRoutes(server, world);
    addReviewRoutes(server, world);
}

} // namespace ondrel::devserver
