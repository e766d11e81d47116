#pragma once

#include "core/common/json.h"
#include "core/database/entities.h"

/// What may be done with a message, and how it reads when it is quoted.
namespace ondrel::ChatPageUtils {

/// The canonical name of its kind; "recall" once it has been recalled.
QString kindOf(const MessageEntity& message);
/// A red packet or a transfer.
bool isMoney(const MessageEntity& message);
bool isRechargeCard(const MessageEntity& message);
std::optional<QString> getMessageNotForwardableReason(const MessageEntity& message);

/// Only `type` and `content` are read.
QString getQuoteText(const MessageEntity& message);
std::optional<QString> getQuoteMediaUrl(const MessageEntity& message);
/// The storage's still picture of a video.
QString videoSnapshotUrl(const QString& videoUrl);

/// The file from which this client itself sent the message, if it is still there. A path in any other message is
/// somebody else's text and is never opened.
std::optional<QString> ownLocalFile(const MessageEntity& message);
/// Makes a message's address one that cannot name a file of this machine.
QString remoteUrl(const QString& address);
/// The bubble skin that a profile or a message's extra data names; empty for none.
QString bubbleSkinOf(const Json& object);

} // namespace ondrel::ChatPageUtils
