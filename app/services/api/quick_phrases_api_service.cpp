#include "services/api/quick_phrases_api_service.h"

#include "core/common/log.h"
#include "core/network/api_client.h"
#include "services/api/api_shapes.h"

namespace ondrel {

namespace {

template <class T>
Task<T> logged(const char* operation, Task<T> request)
{
    try {
        co_return co_await request;
    } catch (const std::exception& error) {
        debugLog("QuickPhrasesApiService %1 failed: %2", operation, errorText(error));
        throw;
    }
}

Task<bool> accepted(Task<Json> request)
{
    const Json reply = co_await request;
    const qint64 code = reply["code"].integer(-1);
    co_return !reply.contains("code") || code == 200 || code == 0;
}

} // namespace

QuickPhraseItem QuickPhraseItem::fromJson(const Json& phrase)
{
    return {phrase["id"].integer(), phrase["userId"].integer(), phrase["content"].text(), phrase["createTime"]};
}

QJsonObject QuickPhraseItem::toJson() const
{
    return {{"id", id}, {"userId", userId}, {"content", content}, {"createTime", createTime.value()}};
}

Task<QList<QuickPhraseItem>> QuickPhrasesApiService::getList()
{
    const Json list = co_await logged("getList", api::objectsOf(ApiClient::instance().get("/userQuickPhrases/list")));
    QList<QuickPhraseItem> phrases;
    for (const Json& phrase : list.items())
        phrases.append(QuickPhraseItem::fromJson(phrase));
    co_return phrases;
}

Task<bool> QuickPhrasesApiService::add(const QString& content)
{
    const QJsonObject body{{"content", content}};
    return logged("add", accepted(ApiClient::instance().post("/userQuickPhrases/add", body)));
}

Task<bool> QuickPhrasesApiService::remove(qint64 id)
{
    return logged("delete", accepted(ApiClient::instance().remove(Path("/userQuickPhrases/delete").with("id", id))));
}

} // namespace ondrel
