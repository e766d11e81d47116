/*
 * Checks how a time from the server, as text or number, becomes a short text relative to a fixed
 * now, within a time zone set for the test.
 */
#include "core/common/time_util.h"
#include "support/test.h"

#include <ctime>

namespace ondrel {
namespace {

/// East of Greenwich, so that a UTC hour or day shown by mistake is seen.
class FriendlyTime : public testing::Test {
    void SetUp() override
    {
        // POSIX counts the offset westwards, so CST-8 is eight hours ahead of UTC. tzset makes the
        // C library take up the changed variable, here and when it is removed.
        qputenv("TZ", "CST-8");
        tzset();
    }

    void TearDown() override
    {
        qunsetenv("TZ");
        tzset();
    }
};

TEST_F(FriendlyTime, ReadsEveryFormAndPicksTheShortestText)
{
    const QDateTime now({2024, 6, 15}, {10, 0});
    // At 10:00, 09:00:00.001 is still 59 full minutes ago, while 09:00 is a whole hour and shows
    // as a clock time. Size decides the unit of a number: 999,999,999 is read as milliseconds,
    // 11.57 days after 1970 began, but the present time in seconds, about 1.7 billion, as seconds.
    // The number 0 means no time, the text 0 the epoch. Text that is no usable time comes back
    // trimmed.
    const std::pair<QJsonValue, QString> cases[] = {
        {"2024-06-15 09:59:01", "刚刚"},
        {"2024-06-15T09:59:00", "1分钟前"},
        {"2024-06-15 09:00:00.001", "59分钟前"},
        {"2024-06-15 09:00", "09:00"},
        {"2024-06-14 23:00", "昨天 23:00"},
        {"2024-06-14 04:00", "昨天 04:00"},
        {"2024-06-13 10:00", "06-13 10:00"},
        {"2023-12-31 08:05", "2023-12-31 08:05"},
        {"2024-06-15 10:01", "06-15 10:01"},
        {"2025-01-01", "2025-01-01 00:00"},
        {"2024-06-14T17:30:00Z", "01:30"},
        {"2024-06-15T01:30:00+08:00", "01:30"},
        {now.toSecsSinceEpoch() - 120, "2分钟前"},
        {QString::number(now.toMSecsSinceEpoch() - 120'000), "2分钟前"},
        {999'999'999, "1970-01-12 21:46"},
        {" 0 ", "1970-01-01 08:00"},
        {0, ""},
        {"null", ""},
        {QJsonValue(), ""},
        {" 在线 ", "在线"},
        {"15/06/2024T08:00:00.5+08", "15/06/2024 08:00:00"},
        {"-9223372036854775808", "-9223372036854775808"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(TimeUtil::formatFriendlyTime(value, now), expected) << Json(value).toUtf8().toStdString();
}

} // namespace
} // namespace ondrel
