#include "services/api/meeting_api_service.h"

#include "core/common/log.h"
#include "core/network/api_client.h"
#include "services/api/api_shapes.h"

namespace ondrel::MeetingApiService {

namespace {

/// The answer of a create or a join, after the code that it may carry inside itself.
Task<Json> roomAnswer(const char* operation, Task<Json> request, const char* failureText)
{
    Json answer;
    try {
        answer = co_await request;
    } catch (const ApiException&) {
        throw;
    } catch (const std::exception& error) {
        debugLog("[MeetingApiService] %1 失败: %2", operation, errorText(error));
        co_return Json();
    }
    if (!answer.isPresent())
        co_return Json();
    if (!answer.isObject()) {
        debugLog("[MeetingApiService] %1 失败: %2", operation, QString("返回数据不是对象"));
        co_return Json();
    }
    // The HTTP layer has refused envelope codes other than 200 and 0; this is a code of the answer itself, or the
    // envelope of a 0 whose data is null.
    if (answer.contains("code") && !(answer["code"].isNumber() && answer["code"].number() == 200))
        throw ApiException(answer.firstFilled("message").text(failureText), answer["code"].optInteger());
    co_return answer;
}

/// Logs a failure and passes it on.
Task<> post(const char* operation, const char* path, QJsonObject body)
{
    try {
        co_await ApiClient::instance().post(path, body);
    } catch (const std::exception& error) {
        debugLog("[MeetingApiService] %1 失败: %2", operation, errorText(error));
        throw;
    }
}

Task<bool> order(const char* operation, const char* path, QJsonObject body)
{
    try {
        co_await post(operation, path, std::move(body));
        co_return true;
    } catch (const std::exception&) {
        co_return false;
    }
}

} // namespace

Task<Json> createMeeting(int maxParticipants)
{
    return roomAnswer("createMeeting",
                      ApiClient::instance().post("/meeting/livekit/create",
                                                 QJsonObject{{"maxParticipants", maxParticipants}},
                                                 {.showToast = false}),
                      "创建会议失败");
}

Task<Json> joinMeeting(QString roomId)
{
    return roomAnswer(
        "joinMeeting",
        ApiClient::instance().post(Path("/meeting/livekit/join").with("roomId", roomId), {}, {.showToast = false}),
        "加入会议失败");
}

Task<bool> leaveMeeting(QString roomId)
{
    return order("leaveMeeting", "/meeting/livekit/leave", {{"roomId", roomId}});
}

Task<bool> endMeeting(QString roomId)
{
    return order("endMeeting", "/meeting/livekit/end", {{"roomId", roomId}});
}

Task<> leaveOrEnd(QString roomId, bool ends)
{
    return ends ? post("endMeeting", "/meeting/livekit/end", {{"roomId", roomId}})
                : post("leaveMeeting", "/meeting/livekit/leave", {{"roomId", roomId}});
}

Task<bool> kickParticipant(QString participantIdentity, QString roomId)
{
    return order("kickParticipant", "/meeting/livekit/kick",
                 {{"roomId", roomId}, {"participantIdentity", participantIdentity}});
}

Task<bool> updateParticipantName(QString name, QString participantIdentity, QString roomId)
{
    return order("updateParticipantName", "/meeting/livekit/updateName",
                 {{"roomId", roomId}, {"participantIdentity", participantIdentity}, {"name", name}});
}

Task<bool> setAdmin(bool isAdmin, QString participantIdentity, QString roomId)
{
    return order("setAdmin", "/meeting/livekit/setAdmin",
                 {{"roomId", roomId}, {"participantIdentity", participantIdentity}, {"isAdmin", isAdmin}});
}

Task<QJsonArray> fetchVipPackages()
{
    return api::listOf(ApiClient::instance().get("/meeting/vip/list"));
}

Task<Json> purchaseVip(Json packageId, QString payPassword)
{
    return ApiClient::instance().post(
        Path("/memberOrder/purchaseVip").with("meetingVip", packageId.text()).with("payPassword", payPassword));
}

} // namespace ondrel::MeetingApiService
