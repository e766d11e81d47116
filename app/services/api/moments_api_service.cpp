#include "services/api/moments_api_service.h"

#include "core/network/api_client.h"
#include "services/api/api_shapes.h"

namespace ondrel {

QStringList posterImagesOf(const QString& invitationVp)
{
    const QString text = invitationVp.trimmed();
    if (text.isEmpty())
        return {};
    if (text.startsWith(u'[') && text.endsWith(u']')) {
        const Json list = Json::parse(text);
        if (!list.isArray())
            return {text};
        QStringList urls;
        for (const Json& item : list.items())
            if (const QString url = item.text().trimmed(); !url.isEmpty())
                urls.append(url);
        return urls;
    }
    QStringList urls;
    for (const QString& part : text.split(u','))
        if (const QString url = part.trimmed(); !url.isEmpty())
            urls.append(url);
    return urls;
}

PosterDTO PosterDTO::fromJson(const Json& record)
{
    return {
        .id = record.first("id", "posterId").text(),
        .userId = record.first("userId", "createBy").text(),
        .content = record.first("content", "invitationContent").text(),
        .images = posterImagesOf(record["invitationVp"].text()),
        .createTime = record.first("createTime", "publishTime").text(),
    };
}

namespace MomentsApiService {

Task<Json> fetchFriendMoments(QString userId, int pageNo, int pageSize)
{
    Path path = api::paged("/poster/friend/page", pageNo, pageSize);
    if (!userId.isEmpty())
        path = path.with("friendUserId", userId);
    return api::objectOf(ApiClient::instance().get(path));
}

} // namespace MomentsApiService

} // namespace ondrel
