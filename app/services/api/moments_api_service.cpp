#include "services/api/moments_api_service.h"

#include "core/common/log.h"
#include "core/network/api_client.h"
#include "services/api/api_shapes.h"

#include <cmath>

namespace ondrel::MomentsApiService {

namespace {

/// The client gives the whole envelope when its data is null; that answer is none.
Task<Json> objectOrNone(Task<Json> request)
{
    const Json answer = co_await request;
    const bool isBareEnvelope = answer.contains("code") && !answer["data"].isPresent();
    co_return isBareEnvelope ? Json() : answer;
}

Task<Json> objectAt(Path path)
{
    return objectOrNone(ApiClient::instance().get(std::move(path), {.expect = Expect::Object}));
}

} // namespace

Task<Json> fetchFriendMoments(QString friendUserId, int pageNo, int pageSize)
{
    Path path = api::paged("/poster/friend/page", pageNo, pageSize);
    if (!friendUserId.isEmpty())
        path = path.with("friendUserId", friendUserId);
    return objectAt(path);
}

Task<bool> toggleLikeMoment(QString posterId)
{
    const Json answer = co_await ApiClient::instance().post(Path("/poster/like").with("posterId", posterId));
    co_return answer.isTrue();
}

Task<Json> addMomentComment(QString posterId, QString discussantId, QString superiorId, QString discussText)
{
    const QJsonObject body{{"posterId", posterId},
                           {"discussantId", discussantId},
                           {"superiorId", superiorId},
                           {"discussText", discussText},
                           {"discussImages", ""}};
    return objectOrNone(ApiClient::instance().post(Path("/poster/comment/add"), body, {.expect = Expect::Object}));
}

Task<> deleteMomentComment(QString commentId)
{
    co_await ApiClient::instance().post(Path("/poster/comment/delete").with("commentId", commentId));
}

Task<> deleteMoment(QString id)
{
    co_await ApiClient::instance().post(Path("/poster/delete").with("id", id));
}

Task<Json> getMomentDetail(QString id)
{
    return objectAt(Path("/poster/get").with("id", id));
}

Task<> publishMoment(QString posterId, QString invitationText, QString invitationVp, QString invitationVideo)
{
    const QJsonObject body{{"posterId", posterId},
                           {"invitationText", invitationText},
                           {"invitationVp", invitationVp},
                           {"invitationVideo", invitationVideo},
                           {"issueCity", ""}};
    co_await ApiClient::instance().post(Path("/poster/add"), body);
}

Task<Json> askHasNoRead()
{
    return ApiClient::instance().get(Path("/dynamic/notice/hasNoRead"));
}

bool hasNoReadIn(const Json& answer)
{
    if (answer.value().isBool())
        return answer.isTrue();
    const Json data = answer["data"];
    if (data.value().isBool())
        return data.isTrue();
    // Only the number 200 is a success here, not its text.
    if (answer["code"].isNumber() && answer["code"].integer() == 200 && data.isPresent())
        return data.text() == u"true" || data.text() == u"1";
    return false;
}

Task<bool> hasNoReadNotice()
{
    try {
        co_return hasNoReadIn(co_await askHasNoRead());
    } catch (const std::exception& error) {
        debugLog("[MomentsApiService] hasNoReadNotice failed: %1", errorText(error));
        co_return false;
    }
}

Task<Json> fetchMomentsNoticePage(int pageNo)
{
    return objectAt(api::paged("/dynamic/notice/page", pageNo, 20));
}

Task<> clearMomentsNotice()
{
    co_await ApiClient::instance().remove(Path("/dynamic/notice/clear"));
}

int unreadCountIn(const Json& answer)
{
    const auto cut = [](double count) {
        return std::isfinite(count) ? int(std::clamp<double>(count, INT_MIN, INT_MAX)) : 0;
    };
    if (answer.isNumber())
        return cut(answer.value().toDouble());
    const Json data = answer["data"];
    if (data.isNumber())
        return cut(data.value().toDouble());
    return data.isPresent() ? int(std::clamp<qint64>(parseInteger(data.text()).value_or(0), INT_MIN, INT_MAX)) : 0;
}

Task<int> unreadNoticeCount()
{
    try {
        co_return unreadCountIn(co_await ApiClient::instance().get(Path("/dynamic/notice/noReadCount")));
    } catch (const std::exception& error) {
        debugLog("[MomentsApiService] unreadNoticeCount failed: %1", errorText(error));
        co_return 0;
    }
}

} // namespace ondrel::MomentsApiService
