#pragma once

#include "core/common/json.h"

namespace ondrel {

/// "2024-03-05 09:07" in local time: 10 digits are seconds, other integers milliseconds, else an ISO 8601 text; what
/// is none of them is shown as it came, and no value gives an empty text.
QString noticeTimeText(const Json& value);

/// The notice that the chat's strip hands over, as the list shows it until the list itself is known: pinned.
QJsonObject stripNotice(QJsonObject notice);

/// The publisher's name, else the sender's; "管理员" when the notice names neither.
QString publisherOf(const Json& notice);

} // namespace ondrel
