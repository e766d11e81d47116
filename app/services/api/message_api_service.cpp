#include "services/api/message_api_service.h"

#include "core/common/log.h"
#include "core/common/session_id_util.h"
#include "core/network/api_client.h"
#include "services/api/api_shapes.h"

namespace ondrel::MessageApiService {

using namespace api;

namespace {

constexpr int groupSessionType = 2;

Path pageBefore(const Path& base, int limit, const QString& minId)
{
    const Path newest = base.with("limit", limit);
    return minId.isEmpty() || minId == u"0" ? newest : newest.with("minId", minId);
}

qint64 recipientOf(const QString& sessionId, const QString& senderId)
{
    if (!sessionId.startsWith(u"p2p_"))
        return idOrZero(sessionId);
    const QStringList parties = sessionId.sliced(4).split('_');
    return idOrZero(parties.size() == 2 && parties.first() == senderId ? parties.last() : parties.first());
}

} // namespace

Task<Json> sendMessage(const QString& content, const QString& senderId, const QString& sessionId, int sessionType,
                       int messageType, const SendOptions& options)
{
    QJsonObject body{{"sessionId", sessionId},
                     {"sessionType", sessionType},
                     {"sendId", idOrZero(senderId)},
                     {"content", content},
                     {"type", messageType}};
    if (const qint64 quoted = idOrZero(options.quoteMessageId))
        body["quoteMessageId"] = quoted;
    if (sessionType == groupSessionType || SessionIdUtil::isGroup(sessionId))
        body["groupId"] = idOrZero(SessionIdUtil::groupIdOf(sessionId));
    else
        body["recvId"] = recipientOf(sessionId, senderId);
    if (!options.atUserIds.isEmpty())
        body["atUserIds"] = options.atUserIds;
    if (!options.clientMsgId.isEmpty())
        body["clientMsgId"] = options.clientMsgId;
    return ApiClient::instance().post("/message/send", body);
}

Task<Json> fetchMessageHistory(QString sessionId, HistoryQuery query)
{
    const Path base = Path("/message/history").with("sessionId", sessionId);
    const Json reply = co_await ApiClient::instance().get(
        query.afterSeqNo ? base.with("afterSeqNo", *query.afterSeqNo) : pageBefore(base, query.limit, query.minId));
    for (const Json& candidate : {reply, reply["data"], reply["records"], reply["list"], reply["rows"]})
        if (candidate.isArray())
            co_return candidate;
    co_return Json();
}

Task<Json> fetchMessageHistoryWithSender(int limit, const QString& sessionId, const QString& minId)
{
    const Path base = Path("/message/history-with-sender").with("sessionId", sessionId);
    return objectOf(ApiClient::instance().get(pageBefore(base, limit, minId)));
}

Task<Json> recallMessage(const QString& messageId, const QString& sessionId)
{
    return ApiClient::instance().remove(Path("/message/recall").segment(messageId).with("sessionId", sessionId));
}

Task<Json> toggleCollect(bool collected, const QString& messageId, const QString& sessionId)
{
    const QJsonObject body{{"messageId", idOrZero(messageId)}, {"sessionId", sessionId}, {"collected", collected}};
    return ApiClient::instance().put("/message/collect/toggle", body);
}

Task<Json> fetchCollectPage()
{
    return ApiClient::instance().get(paged("/message/collect/page", 1), {.expect = Expect::Object});
}

Task<Json> forwardMerge(const QStringList& messageIds, const QJsonObject& source, const QJsonArray& targets)
{
    const QJsonObject body{{"source", source}, {"messageIds", idValues(messageIds)}, {"targets", targets}};
    return ApiClient::instance().post("/message/forward/merge", body);
}

Task<> markSessionRead(QString messageId, QString sessionId, QString userId)
{
    QJsonObject mark{{"sessionId", sessionId}, {"messageId", idOrZero(messageId)}};
    if (const auto reader = parseInteger(userId))
        mark["userId"] = *reader;
    debugLog("[MessageApiService.markSessionRead] sending read receipt: sessionId=%1, messageId=%2, payload=%3",
             sessionId, messageId, Json(mark).encode());
    try {
        co_await ApiClient::instance().put(Path("/session/read").with(mark), mark);
    } catch (const std::exception& error) {
        debugLog("[MessageApiService.markSessionRead] error sending read receipt: %1", errorText(error));
    }
}

Task<Json> setSessionTop(bool isTop, const QString& sessionId)
{
    return ApiClient::instance().put("/session/top", QJsonObject{{"sessionId", sessionId}, {"isTop", isTop}});
}

Task<Json> setSessionDnd(bool isDnd, const QString& sessionId)
{
    return ApiClient::instance().put("/session/dnd", QJsonObject{{"sessionId", sessionId}, {"isDnd", isDnd}});
}

Task<Json> batchSetDnd(const std::optional<QStringList>& friendIds, const std::optional<QStringList>& groupIds)
{
    QJsonObject body{{"isDnd", true}};
    if (friendIds)
        body["friendIds"] = QJsonArray::fromStringList(*friendIds);
    if (groupIds)
        body["groupIds"] = QJsonArray::fromStringList(*groupIds);
    return ApiClient::instance().put("/session/dnd/batch", body);
}

Task<Json> markSystemNoticesRead(qint64 maxSeqNo)
{
    return ApiClient::instance().put(Path("/message/system/readed").with("maxSeqNo", maxSeqNo));
}

Task<Json> fetchSystemNoticeContent(const QString& id)
{
    return ApiClient::instance().get(Path("/message/system/content").with("id", id));
}

} // namespace ondrel::MessageApiService
