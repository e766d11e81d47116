/*
 * Turns the raw records of group requests and invitations into what a row shows and offers. The
 * role of a row picks the rules: how its status is read, which party is named and which decisions
 * it has. The functions keep no state and work on the record passed in, so the page can call them
 * again whenever it paints or filters.
 */
#include "features/group/group_application_rules.h"

#include "core/people/profile.h"

namespace ondrel {

namespace {

// Code 1 and unknown codes both fall to pending, so a row with an unfamiliar code still offers its
// choices.
RecordStatus fromCode(qint64 code)
{
    switch (code) {
    case 2: return RecordStatus::approved;
    case 3: return RecordStatus::rejected;
    case 4: return RecordStatus::recalled;
    default: return RecordStatus::pending;
    }
}

/// Read as a number only; absent is 1.
qint64 strictCode(const Json& value)
{
    // The number 2 gives 2, an absent value gives 1, and a text "2" gives 0. Zero reads as pending
    // in fromCode(), but it is not the 1 that receivedInvitations() asks for.
    return value.isNumber() ? value.integer() : value.isPresent() ? 0 : 1;
}

QString labelled(const QString& label, const QString& name)
{
    // Without a name the label is dropped as well, so no line reads "申请人: " with nothing after it;
    // an empty line is skipped by the tile.
    return name.isEmpty() ? QString() : label + name;
}

} // namespace

RecordStatus requestStatus(const Json& request)
{
    // An absent status falls back to 1, which is pending.
    return fromCode(request["status"].integer(1));
}

RecordStatus invitationStatus(const Json& invitation)
{
    return fromCode(strictCode(invitation["status"]));
}

RecordStatus statusOf(const Json& record, RecordRole role)
{
    const bool isRequest = role == RecordRole::receivedRequest || role == RecordRole::sentRequest;
    return isRequest ? requestStatus(record) : invitationStatus(record);
}

QList<QJsonObject> receivedInvitations(const QList<QJsonObject>& invitations, const QString& me)
{
    QList<QJsonObject> received;
    for (const QJsonObject& each : invitations) {
        const Json invitation(each);
        // The invitee's own answer goes before the status of the whole invitation. With
        // inviteeStatus 2 and status 1 the user has answered already, and the invitation is left
        // out.
        const Json answer = invitation["inviteeStatus"].orElse(invitation["status"]);
        // An empty `me` matches nothing; otherwise a record without an invitee's id would count as
        // the user's own.
        if (!me.isEmpty() && partyOf(invitation, Party::invitee).userId == me && strictCode(answer) == 1)
            received.append(each);
    }
    return received;
}

QList<QJsonObject> sentInvitations(const QList<QJsonObject>& invitations, const QString& me)
{
    QList<QJsonObject> sent;
    for (const QJsonObject& each : invitations)
        if (!me.isEmpty() && partyOf(each, Party::inviter).userId == me)
            sent.append(each);
    return sent;
}

RecordLines linesOf(const Json& record, RecordRole role)
{
    // The picture may stand in the record itself or in its nested group.
    const QString groupAvatar = record["groupHeadImage"].orElse(record["group"]["headImage"]).text();
    switch (role) {
    case RecordRole::receivedRequest:
    case RecordRole::sentRequest:
        // In a join request the receiving party supplies the title, with "群聊" when it has no
        // nickname. The sender's picture stands in when the group has none.
        return {firstFilled({partyOf(record, Party::receiver).nickname, "群聊"}),
                {labelled("申请人: ", partyOf(record, Party::sender).nickname),
                 record.firstFilled("remark", "reason").text("申请加入群聊")},
                firstFilled({groupAvatar, partyOf(record, Party::sender).avatar})};
    case RecordRole::invitee:
        return {record["groupName"].orElse(record["group"]["name"]).text("群聊"),
                {labelled("邀请人: ", partyOf(record, Party::inviter).nickname)},
                groupAvatar};
    case RecordRole::inviter:
        return {record["groupName"].orElse(record["group"]["name"]).text("群聊"),
                {labelled("被邀请: ", partyOf(record, Party::invitee).nickname)},
                groupAvatar};
    case RecordRole::admin: return {record["groupName"].orElse(record["group"]["name"]).text("群聊"), {}, groupAvatar};
    }
    return {};
}

// The position in this list is also the action number of the row's control, by which a tap finds
// its choice again. The order must therefore be the same for each call with one role.
QList<RecordChoice> choicesOf(RecordRole role)
{
    using enum GroupDecision;
    switch (role) {
    case RecordRole::receivedRequest: return {{"拒绝", rejectRequest, true}, {"同意", approveRequest}};
    case RecordRole::sentRequest: return {{"撤回", recallRequest, true}};
    case RecordRole::invitee: return {{"拒绝", declineInvitation, true}, {"同意", acceptInvitation}};
    case RecordRole::admin: return {{"拒绝", rejectInvitation, true}, {"同意", approveInvitation}};
    case RecordRole::inviter: return {{"撤回", recallInvitation, true}};
    }
    return {};
}

QString settledText(RecordStatus status)
{
    switch (status) {
    case RecordStatus::approved: return "已同意";
    case RecordStatus::rejected: return "已拒绝";
    case RecordStatus::recalled: return "已撤回";
    case RecordStatus::pending: break;
    }
    return {};
}

DecisionOutcome outcomeOf(GroupDecision decision, const Json& record)
{
    using enum GroupDecision;
    // The new status comes from statusAfter() for all the decisions; the switch below picks the
    // words.
    const int status = statusAfter(decision);
    switch (decision) {
    case approveRequest: return {status, "已同意申请"};
    case rejectRequest: return {status, "已拒绝申请"};
    case recallRequest: return {status, "已撤回申请"};
    // An acceptance that still needs an administrator must not announce that the user has joined.
    case acceptInvitation: return {status, record["needAdminApprove"].isTrue() ? "已同意，待管理员审核" : "已入群成功"};
    case declineInvitation: return {status, "已拒绝邀请"};
    case approveInvitation: return {status, "审核已通过"};
    case rejectInvitation: return {status, "已拒绝申请"};
    case recallInvitation: return {status, "已撤回成功"};
    }
    return {};
}

} // namespace ondrel
