/*
 * Reads raw friend-request objects into rows for one side, received or sent, and writes an answer
 * back into the same objects. `requestRows` takes each status from `requestStatusOf`, so an answer
 * noted by `markAnswered` shows once the rows are built again.
 */
#include "features/contacts/friend_request_rules.h"

namespace ondrel {

namespace {

Profile sideOf(const Json& request, bool applicant)
{
    Profile side = partyOf(request, applicant ? Party::sender : Party::receiver);
    if (side.nickname.isEmpty())
        side.nickname = "未知用户";
    return side;
}

} // namespace

int requestStatusOf(const Json& request)
{
    if (const auto status = request["status"].optInteger())
        return int(*status);
    const Json handler = request["handlerType"];
    if (!handler.isPresent())
        return RequestStatus::pending;
    switch (handler.integer()) {
    case 1: return RequestStatus::approved;
    case 2:
    case 3: return RequestStatus::rejected;
    default: return RequestStatus::pending;
    }
}

QList<RequestRow> requestRows(const QList<QJsonObject>& requests, const QString& owner, bool received)
{
    QList<RequestRow> rows;
    for (const QJsonObject& object : requests) {
        const Json request(object);
        // An empty owner yields no rows, even where a request's own id field is empty too.
        if (owner.isEmpty() || request[received ? "recvId" : "sendId"].text() != owner)
            continue;
        rows.append({.id = request["id"].text(),
                     .party = sideOf(request, received),
                     .greeting = request["remark"].text(),
                     .status = requestStatusOf(request),
                     .received = received});
    }
    return rows;
}

QString greetingLine(const RequestRow& row)
{
    if (!row.greeting.isEmpty())
        return row.greeting;
    return row.received ? "对方请求添加您为好友" : "您请求添加对方为好友";
}

void markAnswered(QList<QJsonObject>& requests, const QString& id, int status)
{
    const auto found =
        std::ranges::find_if(requests, [&](const QJsonObject& request) { return Json(request["id"]).text() == id; });
    // An unknown id changes nothing. Otherwise both fields are written so that they agree: an
    // approval stores status 2 with `handlerType` 1, and any other status stores `handlerType` 2.
    if (found == requests.end())
        return;
    (*found)["status"] = status;
    (*found)["handlerType"] = status == RequestStatus::approved ? 1 : 2;
}

} // namespace ondrel
