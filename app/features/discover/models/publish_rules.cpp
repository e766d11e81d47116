/*
 * Formats progress and clip length for the publishing page.
 */
#include "features/discover/models/publish_rules.h"

#include <algorithm>

namespace ondrel::PublishRules {

QString veilText(bool video, double progress)
{
    if (!video)
        return "正在发布...";
    return "正在上传视频 " + QString::number(int(std::clamp(progress, 0.0, 1.0) * 100)) + "%";
}

QString durationText(std::chrono::milliseconds duration)
{
    const qint64 seconds = std::max<qint64>(0, duration.count() / 1000);
    // Whole hours are dropped: 3725 seconds give 62 minutes, hence "02:05".
    return QString::asprintf("%02lld:%02lld", (seconds / 60) % 60, seconds % 60);
}

} // namespace ondrel::PublishRules
