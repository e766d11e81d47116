#include "services/api/api_shapes.h"

namespace ondrel::api {

qint64 idOrZero(const QString& id)
{
    return parseInteger(id).value_or(0);
}

QJsonArray idValues(const QStringList& ids)
{
    QJsonArray values;
    for (const QString& id : ids)
        values.append(idValue(id));
    return values;
}

Path withId(const Path& base, const QString& id)
{
    return base.segment(Json(idValue(id)).text());
}

Path paged(const Path& base, int pageNo, int pageSize)
{
    return base.with("pageNo", pageNo).with("pageSize", pageSize);
}

Task<Json> objectOf(Task<Json> request)
{
    const Json reply = co_await request;
    if (!reply.isObject())
        co_return Json();
    co_return reply["data"].isObject() ? reply["data"] : reply;
}

Task<QJsonArray> listOf(Task<Json> request)
{
    const Json reply = co_await request;
    co_return (reply.isArray() ? reply : reply["data"]).array();
}

Task<QJsonArray> objectsOf(Task<Json> request)
{
    const QJsonArray list = co_await listOf(std::move(request));
    if (!std::all_of(list.begin(), list.end(), [](const auto& element) { return element.isObject(); }))
        throw Error("返回数据格式错误");
    co_return list;
}

} // namespace ondrel::api
