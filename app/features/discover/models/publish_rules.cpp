#include "features/discover/models/publish_rules.h"

#include "services/upload/upload_api_service.h"

namespace ondrel::PublishRules {

QString videoUrlOf(const Json& answer)
{
    const QString top = answer["videoUrl"].text();
    return top.isEmpty() ? UploadApiService::uploadedAddress(answer) : top;
}

QString coverOf(const Json& answer)
{
    return answer["coverUrl"].orElse(answer["data"]["coverUrl"]).text();
}

QString picturesText(const QStringList& urls)
{
    return Json(QJsonArray::fromStringList(urls)).encode();
}

QString veilText(bool video, double progress)
{
    if (!video)
        return "正在发布...";
    return "正在上传视频 " + QString::number(int(std::clamp(progress, 0.0, 1.0) * 100)) + "%";
}

QString durationText(std::chrono::milliseconds duration)
{
    const qint64 seconds = std::max<qint64>(0, duration.count() / 1000);
    return QString::asprintf("%02lld:%02lld", (seconds / 60) % 60, seconds % 60);
}

} // namespace ondrel::PublishRules
