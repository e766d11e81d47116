#pragma once

#include "core/common/json.h"
#include "core/database/entities.h"

/// Where a message stands among the others, and how it is known from its echo to its acknowledged form.
namespace ondrel::MessageOrder {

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

} // namespace ondrel::MessageOrder
