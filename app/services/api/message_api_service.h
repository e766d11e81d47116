#pragma once

#include "core/common/json.h"
#include "core/common/task.h"

/// The message and conversation endpoints. A failure is toasted and thrown as `ApiException`.
namespace ondrel::MessageApiService {

struct SendOptions {
    QString quoteMessageId;
    /// A JSON list as text.
    QString atUserIds;
    QString clientMsgId;
};

struct HistoryQuery {
    /// Asks for all that follows; `limit` and `minId` then play no part.
    std::optional<qint64> afterSeqNo;
    int limit = 20;
    QString minId;
};

/// `sessionType` is 1 for one-to-one and 2 for a group. Gives the message as the server stored it.
Task<Json> sendMessage(const QString& content, const QString& senderId, const QString& sessionId, int sessionType,
                       int messageType, const SendOptions& options = {});
/// A list; absent when the reply holds none.
Task<Json> fetchMessageHistory(QString sessionId, HistoryQuery query);
/// An object with the messages and a "senderMap"; absent when the reply is none.
Task<Json> fetchMessageHistoryWithSender(int limit, const QString& sessionId, const QString& minId = {});
Task<Json> recallMessage(const QString& messageId, const QString& sessionId);
Task<Json> toggleCollect(bool collected, const QString& messageId, const QString& sessionId);
Task<Json> fetchCollectPage();
/// `source` is {chatType, chatId} and each target {chatType, targetId}. The reply holds "results".
Task<Json> forwardMerge(const QStringList& messageIds, const QJsonObject& source, const QJsonArray& targets);

/// Never fails.
Task<> markSessionRead(QString messageId, QString sessionId, QString userId);
Task<Json> setSessionTop(bool isTop, const QString& sessionId);
Task<Json> setSessionDnd(bool isDnd, const QString& sessionId);
/// Only ever switches do-not-disturb on. The ids go as the texts given; none leaves its key out.
Task<Json> batchSetDnd(const std::optional<QStringList>& friendIds, const std::optional<QStringList>& groupIds);

/// The system notices up to this sequence number have been read.
Task<Json> markSystemNoticesRead(qint64 maxSeqNo);
/// An object with "richText" (HTML in Base64), "externLink" and "contentType".
Task<Json> fetchSystemNoticeContent(const QString& id);

} // namespace ondrel::MessageApiService
