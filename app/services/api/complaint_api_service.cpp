#include "services/api/complaint_api_service.h"

#include "core/common/error.h"
#include "core/network/api_client.h"

namespace ondrel::ComplaintApiService {

Task<QList<Json>> getComplaintsPage(qint64 maxPageId, int status)
{
    const Json reply =
        co_await ApiClient::instance().get(Path("/complaint/page").with("maxPageId", maxPageId).with("status", status));
    if (!reply.isPresent())
        co_return {};
    // A success without data hands on the envelope, which is no page.
    if (!reply.isArray())
        throw Error("返回数据格式错误");
    QList<Json> records = reply.items();
    records.removeIf([](const Json& record) { return !record.isObject(); });
    co_return records;
}

Task<> initiateComplaint(Complaint complaint)
{
    co_await ApiClient::instance().post("/complaint/initiate", bodyOf(complaint));
}

Task<Json> getComplaintInfo(qint64 id)
{
    const Json reply = co_await ApiClient::instance().get(Path("/complaint/info").with("id", id));
    // Without "data" the client gives the envelope itself, which is no record either.
    if (!reply.isObject() || (reply.contains("code") && !reply["data"].isPresent()))
        co_return Json();
    co_return reply;
}

QJsonObject bodyOf(const Complaint& complaint)
{
    QJsonArray images;
    for (const QString& url : complaint.images)
        images.append(QJsonObject{{"originUrl", url}, {"thumbUrl", url}});
    return {{"targetId", complaint.targetId},     {"targetType", complaint.targetType},
            {"targetName", complaint.targetName}, {"type", complaint.type},
            {"content", complaint.content},       {"images", images}};
}

} // namespace ondrel::ComplaintApiService
