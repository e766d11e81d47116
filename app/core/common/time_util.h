#pragma once

#include "core/common/json.h"

#include <QDateTime>

#include <chrono>

namespace ondrel::TimeUtil {

/// "刚刚", "5分钟前", "09:15", "昨天 23:00", "06-13 10:00" or a full date, in local time. The value is epoch seconds
/// (10 digits), epoch milliseconds or a date text; any other text comes back tidied, and nothing or 0 gives no text.
QString formatFriendlyTime(const Json& value, const QDateTime& now = QDateTime::currentDateTime());

/// Epoch milliseconds; the present time for a value that is none.
qint64 parseTimestamp(const Json& value);

/// The text of a chat's time divider.
QString formatTime(qint64 timestamp);

/// "02:07", and from one hour on "1:02:07".
QString formatDuration(std::chrono::milliseconds duration);

inline QString formatFriendlyTime(qint64 epoch)
{
    return formatFriendlyTime(Json(QJsonValue(epoch)));
}

inline QString formatFriendlyTime(const QString& text)
{
    return formatFriendlyTime(Json(QJsonValue(text)));
}

} // namespace ondrel::TimeUtil
