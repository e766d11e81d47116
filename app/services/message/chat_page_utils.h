#pragma once

#include "core/common/json.h"
#include "core/database/entities.h"

/// What a message is called, and where it stands among the others.
namespace ondrel::ChatPageUtils {

/// The canonical name ("text", "image", "audio", "tip_text", …), or `type` itself for a kind that has none.
QString normalizeMessageType(const QString& type, qint64 messageType);

/// Epoch milliseconds; the present time for a value that is none.
qint64 parseTimestamp(const Json& value);
/// Only numbers above 0 count.
std::optional<qint64> parseSeqNo(const Json& value);

/// The server's sequence number, else the provisional one of a local echo.
std::optional<double> effectiveSeqOrNull(const MessageEntity& message);
/// Negative when `a` is the newer. Not transitive, so never give it to a standard sort: use `sortedNewestFirst`.
int compareMessagesDesc(const MessageEntity& a, const MessageEntity& b);
QList<MessageEntity> sortedNewestFirst(const QList<MessageEntity>& messages);

/// Identifies a message in a list, from its echo to its acknowledged form.
QString stableListKey(const MessageEntity& message);
/// Never the same twice.
QString newClientMsgId();
std::optional<QString> readClientMsgId(const std::optional<QString>& extraJson);
std::optional<QString> extractServerMessageId(const Json& reply);

/// These change when something that is shown has changed.
size_t messagesUiFingerprint(const QList<MessageEntity>& messages);
size_t sessionsUiFingerprint(const QList<SessionWithDetail>& sessions);

/// The text of a time divider.
QString formatTime(qint64 timestamp);

} // namespace ondrel::ChatPageUtils
