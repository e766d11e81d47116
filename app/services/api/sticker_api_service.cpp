#include "services/api/sticker_api_service.h"

#include "core/network/api_client.h"
#include "services/api/api_shapes.h"

namespace ondrel {

Task<StickerPage> StickerApiService::list(int pageNo)
{
    const Json reply = co_await ApiClient::instance().get(api::paged("/user/sticker/list", pageNo, 30));
    StickerPage page{reply["records"].items(), reply["total"].integer()};
    page.records.removeIf([](const Json& record) { return !record.isObject(); });
    co_return page;
}

Task<> StickerApiService::save(QString imageUrl, QString thumbUrl, QSize size)
{
    const QJsonObject body{{"name", "自定义表情"},
                           {"imageUrl", imageUrl},
                           {"thumbUrl", thumbUrl},
                           {"width", size.width()},
                           {"height", size.height()}};
    co_await ApiClient::instance().post("/user/sticker/save", body);
}

Task<> StickerApiService::remove(QString id)
{
    co_await ApiClient::instance().remove(Path("/user/sticker/delete").segment(id));
}

Task<> StickerApiService::collect(QString content)
{
    const Json parsed = Json::parse(content);
    if (!parsed.isObject())
        throw Error("表情数据无效");
    QJsonObject sticker = parsed.object();
    sticker["stickerSource"] = "USER";
    const QJsonObject body{{"content", Json(sticker).encode()}};
    co_await ApiClient::instance().post("/user/sticker/collect", body);
}

} // namespace ondrel
