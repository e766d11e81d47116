#pragma once

#include "core/database/entities.h"

/// How a message reads where it is quoted: in the composer's bar and above the quoting bubble.
namespace ondrel::QuotePreview {

/// Only `type` and `content` are read.
QString getQuoteText(const MessageEntity& message);
std::optional<QString> getQuoteMediaUrl(const MessageEntity& message);

} // namespace ondrel::QuotePreview
