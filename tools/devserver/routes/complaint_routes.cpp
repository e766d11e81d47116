/*
 * Stores complaints of all users in one list, oldest first, and lets each user file them and read
 * their own. A complaint starts at status 1 through add and goes to 2 through resolve, which finds
 * it by id and writes into the stored record. The routes show copies without "owner", the field by
 * which they decide who may see a complaint.
 */
#include "core/common/clock.h"
#include "devserver/complaints.h"

namespace ondrel::devserver {

qint64 Complaints::add(UserId owner, const Json& complaint, qint64 createTime)
{
    QJsonArray images;
    for (const Json& image : complaint["images"].items())
        images.append(QJsonObject{{"originUrl", image["originUrl"].text()}, {"thumbUrl", image["thumbUrl"].text()}});
    // A complaint without "targetType" gets 1 and one without "type" gets 99.
    all.append({{"id", ++lastId},
                {"owner", owner},
                {"targetId", complaint["targetId"].text()},
                {"targetType", complaint["targetType"].integer(1)},
                {"targetName", complaint["targetName"].text()},
                {"type", complaint["type"].integer(99)},
                {"content", complaint["content"].text()},
                {"images", images},
                {"createTime", createTime},
                {"status", 1}});
    return lastId;
}

void Complaints::resolve(qint64 id, int resolvedType, const QString& summary, qint64 resolvedTime)
{
    QJsonObject* record = find(id);
    if (!record)
        throw Error("no complaint " + QString::number(id));
    (*record)["status"] = 2;
    (*record)["resolvedType"] = resolvedType;
    (*record)["resolvedSummary"] = summary;
    (*record)["resolvedTime"] = resolvedTime;
}

// The pointer leads into `all`, so writing through it changes the stored record; use it before the
// list changes. An unknown id gives null, which resolve turns into an Error and the info route
// into a Refusal.
QJsonObject* Complaints::find(qint64 id)
{
    const auto found = std::ranges::find_if(all, [id](const QJsonObject& record) { return record["id"] == id; });
    return found == all.end() ? nullptr : &*found;
}

QJsonArray Complaints::page(UserId owner, int status, qint64 maxPageId) const
{
    QJsonArray records;
    // Walks from the newest and stops at pageSize matches. maxPageId is an exclusive cursor: with
    // ids 1 to 5 and maxPageId 4 the page holds 3, 2, 1, while 0 or less starts at the newest.
    for (auto record = all.crbegin(); record != all.crend() && records.size() < pageSize; ++record) {
        const Json one(*record);
        if (one["owner"].integer() == owner && one["status"].integer() == status &&
            (maxPageId <= 0 || one["id"].integer() < maxPageId)) {
            QJsonObject shown = *record;
            shown.remove("owner");
            records.append(shown);
        }
    }
    return records;
}

QJsonObject Complaints::save() const
{
    QJsonArray records;
    for (const QJsonObject& record : all)
        records.append(record);
    return {{"all", records}, {"lastId", lastId}};
}

void Complaints::load(const Json& saved)
{
    all.clear();
    for (const Json& record : saved["all"].items())
        all.append(record.object());
    lastId = saved["lastId"].integer();
}

void addComplaintRoutes(Server& server)
{
    Complaints& complaints = server.state<Complaints>();
    server.get("/complaint/page", [&complaints](const Request& request) {
        return complaints.page(request.userId, int(request.required("status").integer()),
                               request.param("maxPageId").integer(-1));
    });
    server.post("/complaint/initiate", [&complaints](const Request& request) {
        if (request.required("content").text().trimmed().isEmpty())
            throw Refusal("请填写投诉内容");
        // The value is not used here: the call insists on the field, for which add would otherwise
        // fall back to 99.
        request.required("type");
        complaints.add(request.userId, request.body, nowMs());
    });
    server.get("/complaint/info", [&complaints](const Request& request) {
        const QJsonObject* record = complaints.find(request.required("id").integer());
        // Another user's complaint gets the same answer as an unknown id, so the reply does not
        // tell that it exists.
        if (!record || Json(*record)["owner"].integer() != request.userId)
            throw Refusal("投诉不存在");
        QJsonObject shown = *record;
        shown.remove("owner");
        return shown;
    });
}

} // namespace ondrel::devserver
