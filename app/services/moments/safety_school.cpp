#include "services/moments/safety_school.h"

#include "core/common/error.h"
#include "core/common/process_wide.h"
#include "core/common/time_util.h"
#include "core/database/app_database.h"
#include "core/database/cache_store.h"
#include "core/network/api_client.h"
#include "services/api/api_shapes.h"

namespace ondrel {

SafetyArticle SafetyArticle::fromRecord(const Json& record)
{
    return {.id = record["id"].value(),
            .headline = sanitizeHeadline(record["headline"].text()),
            .richText = record["richText"].text(),
            .createTime = TimeUtil::formatFriendlyTime(record["createTime"].text())};
}

SafetyArticle SafetyArticle::fromJson(const Json& row)
{
    return {.id = row["id"].value(),
            .headline = row["headline"].text(),
            .richText = row["richText"].text(),
            .createTime = row["createTime"].text()};
}

QJsonObject SafetyArticle::toJson() const
{
    return {{"id", id}, {"headline", headline}, {"richText", richText}, {"createTime", createTime}};
}

QString sanitizeHeadline(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar unit : text)
        if (!unit.isSurrogate())
            kept.append(unit);
    kept.replace(u'·', u'-');
    kept.replace(u'【', u'[');
    kept.replace(u'】', u']');
    return kept;
}

namespace SafetySchool {

namespace {

QList<SafetyArticle> rowsOf(const Json& list, SafetyArticle (*read)(const Json&))
{
    QList<SafetyArticle> articles;
    for (const Json& element : list.items())
        if (element.isObject())
            articles.append(read(element));
    return articles;
}

} // namespace

QList<SafetyArticle> articlesOf(const Json& answer)
{
    // A success whose data is null reaches here as the whole envelope: no articles.
    if (answer.contains("code") && !answer["data"].isPresent())
        return {};
    const Json list = answer.isArray() ? answer : answer["records"].orElse(answer["data"]["records"]);
    // A page of another shape must not empty the list that is shown.
    if (!list.isArray())
        throw Error("文章格式有误");
    return rowsOf(list, &SafetyArticle::fromRecord);
}

Task<QList<SafetyArticle>> fetchPage(int pageNo)
{
    co_return articlesOf(co_await ApiClient::instance().get(api::paged("/safety/school/page", pageNo, pageSize)));
}

QList<SafetyArticle>& lastFirstPage()
{
    static ProcessWide<QList<SafetyArticle>> one;
    return one.get();
}

Task<std::optional<QList<SafetyArticle>>> cached(QString owner)
{
    try {
        const auto text = co_await db().read(store::getGeneralCache, owner, QString(CacheKey::safetySchool));
        const Json kept = Json::parse(text.value_or(QString()));
        if (kept.isArray())
            co_return rowsOf(kept, &SafetyArticle::fromJson);
    } catch (const std::exception&) {
        // A cache that cannot be read is as good as none.
    }
    co_return std::nullopt;
}

Task<> remember(QString owner, QList<SafetyArticle> articles)
{
    if (owner.isEmpty() || articles.isEmpty())
        co_return;
    QJsonArray rows;
    for (const SafetyArticle& article : articles)
        rows.append(article.toJson());
    co_await succeeds(db().write(store::saveGeneralCache, owner, QString(CacheKey::safetySchool), Json(rows).encode()));
}

} // namespace SafetySchool
} // namespace ondrel
