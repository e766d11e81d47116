/*
 * Loads the first page of announcements and keeps a copy for the account. `fetch` reduces the
 * answer to its records with `recordsOf` and hands them to `remember`, whose JSON text `cached`
 * later reads through the same filter. Cards are made from single records by
 * `Announcement::fromJson`.
 */
#include "services/contacts/system_announcements.h"

#include "core/database/app_database.h"
#include "core/database/cache_store.h"
#include "core/network/api_client.h"
#include "services/api/api_shapes.h"

namespace ondrel {

Announcement Announcement::fromJson(const Json& record)
{
    return {.title = record.first("title", "headline").text("公告"),
            .time = record.first("createTime", "publishTime").text(),
            .text = record.first("content", "richText").text()};
}

namespace SystemAnnouncements {

QJsonArray recordsOf(const Json& answer)
{
    // The deeper place is tried before "data" itself. For {"data": {"records": [a, b]}} the second
    // step finds a and b; for {"data": [a]} it finds nothing, and the last step takes the array.
    const Json list =
        answer.isArray() ? answer : answer["records"].orElse(answer["data"]["records"]).orElse(answer["data"]);
    QJsonArray records;
    for (const Json& record : list.items())
        if (record.isObject())
            records.append(record.value());
    return records;
}

Task<QJsonArray> fetch(QString owner)
{
    const QJsonArray records =
        recordsOf(co_await ApiClient::instance().get(api::paged("/systemNotice/page", 1, pageSize)));
    // Not awaited, so that it is kept also when the page that asked has closed meanwhile.
    remember(owner, records);
    co_return records;
}

Task<std::optional<QJsonArray>> cached(QString owner)
{
    try {
        const auto text = co_await db().read(store::getGeneralCache, owner, QString(CacheKey::systemNotice));
        const Json kept = Json::parse(text.value_or(QString()));
        // A kept text that is no array falls through to none, like a missing one. That differs
        // from an empty list, which an array without objects gives.
        if (kept.isArray())
            co_return recordsOf(kept);
    } catch (const std::exception&) {
        // A cache that cannot be read is as good as none.
    }
    co_return std::nullopt;
}

Task<> remember(QString owner, QJsonArray records)
{
    // An empty answer is not written, so the copy from an earlier one survives.
    if (owner.isEmpty() || records.isEmpty())
        co_return;
    co_await succeeds(
        db().write(store::saveGeneralCache, owner, QString(CacheKey::systemNotice), Json(records).encode()));
}

} // namespace SystemAnnouncements
} // namespace ondrel
