#include "core/common/time_util.h"

#include "core/common/clock.h"

namespace ondrel::TimeUtil {

namespace {

constexpr qint64 minuteMs = 60'000;
constexpr qint64 hourMs = 60 * minuteMs;
constexpr qint64 dayMs = 24 * hourMs;
constexpr qint64 farthestMs = 100'000'000 * dayMs;

std::optional<qint64> readInstant(const QString& text)
{
    const auto number = parseInteger(text);
    if (!number)
        return parseDateText(text);
    if (*number < -farthestMs || *number > farthestMs)
        return std::nullopt;
    return text.size() == 10 ? *number * 1000 : *number;
}

QString describe(const QDateTime& time, const QDateTime& now)
{
    const QString timeOfDay = time.toString(u"HH:mm");
    if (const qint64 age = time.msecsTo(now); age >= 0) {
        if (age < minuteMs)
            return "刚刚";
        if (age < hourMs)
            return QString::number(age / minuteMs) + "分钟前";
        if (age < dayMs && time.date() == now.date())
            return timeOfDay;
        if (time.date() == now.addMSecs(-dayMs).date())
            return "昨天 " + timeOfDay;
    }
    const QString dayAndTime = time.toString(u"MM-dd ") + timeOfDay;
    const int year = time.date().year();
    return year == now.date().year() ? dayAndTime : QString::number(year) + '-' + dayAndTime;
}

} // namespace

QString formatFriendlyTime(const Json& value, const QDateTime& now)
{
    const QString raw = value.text();
    if (raw.isEmpty() || raw == u"null" || raw == u"0")
        return {};
    QString text = raw.trimmed();
    if (const auto instant = readInstant(text))
        return describe(QDateTime::fromMSecsSinceEpoch(*instant), now);
    // Presence words such as "在线" pass unchanged, and a date in an unexpected form still shows its day and time.
    return text.replace('T', ' ').section('.', 0, 0).section('+', 0, 0);
}

qint64 parseTimestamp(const Json& value)
{
    return value.time(nowMs());
}

QString formatTime(qint64 timestamp)
{
    if (timestamp == 0)
        return {};
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(timestamp), now = QDateTime::currentDateTime();
    if (time.date() == now.date())
        return time.toString(u"HH:mm");
    return time.toString(time.date() == now.addSecs(-24 * 3600).date() ? u"昨天 HH:mm" : u"M/d HH:mm");
}

QString formatDuration(std::chrono::milliseconds duration)
{
    using namespace std::chrono_literals;
    const std::chrono::hh_mm_ss time(duration);
    const QString rest = QString::asprintf("%02d:%02d", int(time.minutes().count()), int(time.seconds().count()));
    return duration < 1h ? rest : QString::number(time.hours().count()) + ':' + rest;
}

} // namespace ondrel::TimeUtil
