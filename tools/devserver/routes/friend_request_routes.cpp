/*
 * Carries a friend request from application to answer. apply stores it with status 1 and tells the
 * receiver; approve, reject and recall then find it through pendingFor, which lets only the right
 * party act and only while it is pending. Approved and rejected requests stay in the map as
 * history, recalled ones are erased. Each step raises an event in World for the other party, and
 * approval also makes the two friends there.
 */
#include "core/common/clock.h"
#include "devserver/friend_requests.h"
#include "devserver/world/world.h"

namespace ondrel::devserver {

namespace {

UserId partyOf(const QJsonObject& request, const QString& side)
{
    return request.value(side).toInteger();
}

// Status 2 is an approval and gives handlerType 1; the rejection's 3 gives handlerType 2.
void setStatus(QJsonObject& request, int status)
{
    request["status"] = status;
    request["handlerType"] = status == 2 ? 1 : 2;
    request["handleTime"] = nowMs();
}

} // namespace

qint64 FriendRequests::apply(UserId sender, UserId receiver, const QString& remark, int source)
{
    m_server.accounts().at(receiver);
    World& world = m_server.state<World>();
    if (sender == receiver)
        throw Refusal("不能添加自己为好友");
    const auto& friends = world.home(sender).friends;
    // A friendship that has ended stays in the map with `ended` set, so its presence alone must
    // not block a new application.
    if (friends.contains(receiver) && !friends.at(receiver).ended)
        throw Refusal("对方已经是你的好友");
    // Applying again while a request is pending renews its remark and time and gives the same id,
    // without a second event. Its source stays as first given. A request in the opposite direction
    // does not match.
    for (auto& [id, request] : m_requests) {
        if (partyOf(request, "sendId") == sender && partyOf(request, "recvId") == receiver &&
            request.value("status") == 1) {
            request["remark"] = remark;
            request["createTime"] = nowMs();
            return id;
        }
    }
    const qint64 id = m_server.nextId();
    m_requests[id] = {{"id", id},         {"sendId", sender}, {"recvId", receiver},   {"remark", remark},
                      {"source", source}, {"status", 1},      {"createTime", nowMs()}};
    world.raise(receiver, MessageType::FriendRequest, {{"id", id}, {"sendId", sender}, {"recvId", receiver}});
    return id;
}

QJsonObject& FriendRequests::at(qint64 id)
{
    // Checked first, because operator[] below would insert an empty request for an unknown id.
    if (!m_requests.contains(id))
        throw Refusal("申请不存在");
    return m_requests[id];
}

// `side` names the field that must hold the caller: "recvId" to approve or reject, "sendId" to
// recall. The party is checked before the status, so an outsider does not learn whether the
// request was handled.
QJsonObject& FriendRequests::pendingFor(UserId by, const char* side, qint64 id)
{
    QJsonObject& request = at(id);
    if (partyOf(request, side) != by)
        throw Refusal("无权处理该申请");
    if (request.value("status") != 1)
        throw Refusal("该申请已处理");
    return request;
}

void FriendRequests::approve(UserId by, qint64 id)
{
    QJsonObject& request = pendingFor(by, "recvId", id);
    const UserId applicant = partyOf(request, "sendId");
    setStatus(request, 2);
    World& world = m_server.state<World>();
    // The friendship is made before the events are raised, so they report something already in
    // place.
    world.befriend(applicant, by);
    // "sendId" is here the one who approves, the reverse of the stored request.
    world.raise(applicant, MessageType::FriendRequestApproved, {{"id", id}, {"sendId", by}, {"recvId", applicant}});
    // Each side is told of the other: with applicant 5 and approver 9, user 5 gets friendId 9 and
    // user 9 gets friendId 5.
    for (const auto& [user, other] : {std::pair{applicant, by}, std::pair{by, applicant}})
        world.raise(user, MessageType::FriendAdded, {{"friendId", other}});
}

void FriendRequests::reject(UserId by, qint64 id)
{
    QJsonObject& request = pendingFor(by, "recvId", id);
    setStatus(request, 3);
    const UserId applicant = partyOf(request, "sendId");
    m_server.state<World>().raise(applicant, MessageType::FriendRequestRejected,
                                  {{"id", id}, {"sendId", by}, {"recvId", applicant}});
}

void FriendRequests::recall(UserId by, qint64 id)
{
    // The addressee must be read before the erase, which destroys the request that holds it.
    const UserId addressee = partyOf(pendingFor(by, "sendId", id), "recvId");
    m_requests.erase(id);
    m_server.state<World>().raise(addressee, MessageType::FriendRequestWithdrawn,
                                  {{"id", id}, {"sendId", by}, {"recvId", addressee}});
}

QJsonArray FriendRequests::listOf(UserId user) const
{
    QJsonArray list;
    for (auto request = m_requests.rbegin(); request != m_requests.rend(); ++request) {
        // A copy, so the names and pictures added below are those of the moment and never get into
        // the saved requests. A party whose account is not found is listed without them.
        QJsonObject shown = request->second;
        if (partyOf(shown, "sendId") != user && partyOf(shown, "recvId") != user)
            continue;
        for (const QString side : {"send", "recv"}) {
            if (const Account* account = m_server.accounts().find(partyOf(shown, side + "Id"))) {
                shown[side + "NickName"] = account->nickName();
                shown[side + "HeadImage"] = account->headImage();
            }
        }
        list.append(shown);
    }
    return list;
}

QJsonObject FriendRequests::save() const
{
    QJsonArray all;
    for (const auto& [id, request] : m_requests)
        all.append(request);
    return {{"all", all}};
}

void FriendRequests::load(const Json& saved)
{
    m_requests.clear();
    for (const Json& request : saved["all"].items())
        m_requests[request["id"].integer()] = request.object();
}

void addFriendRequestRoutes(Server& server)
{
    FriendRequests& requests = server.state<FriendRequests>();
    server.get("/friend/request/list", [&requests](const Request& request) { return requests.listOf(request.userId); });
    server.post("/friend/request/apply", [&requests](const Request& request) {
        requests.apply(request.userId, request.required("friendId").integer(), request.body["remark"].text(),
                       int(request.body["source"].integer(1)));
    });
    // Turns a member function into a handler, so the three answers share one way of reading the
    // id. It fits any act that takes the caller and the request's id.
    const auto answer = [&requests](void (FriendRequests::*act)(UserId, qint64)) {
        return [&requests, act](const Request& request) {
            (requests.*act)(request.userId, request.required("id").integer());
        };
    };
    server.post("/friend/request/approve", answer(&FriendRequests::approve));
    server.post("/friend/request/reject", answer(&FriendRequests::reject));
    server.post("/friend/request/recall", answer(&FriendRequests::recall));
}

} // namespace ondrel::devserver
