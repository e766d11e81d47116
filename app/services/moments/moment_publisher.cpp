/*
 * Sends a moment out in two stages: its files are uploaded first, then the text goes to the server
 * with the addresses they got. One run is allowed at a time, guarded by the shared progress state
 * that pages also watch. An exception from any upload or from the final call ends the run as a
 * failure notice, and `published` fires only after success.
 */
#include "services/moments/moment_publisher.h"

#include "core/common/error.h"
#include "core/common/process_wide.h"
#include "services/account/account_providers.h"
#include "services/api/moments_api_service.h"
#include "services/feedback/user_notices.h"
#include "services/upload/upload_api_service.h"

namespace ondrel {

MomentPublisher& MomentPublisher::instance()
{
    static ProcessWide<MomentPublisher> one;
    return one.get();
}

Task<bool> MomentPublisher::publish(MomentDraft draft)
{
    const QString me = currentUserId();
    // No wait lies between this check and setting `running`, so two calls on one thread cannot
    // both pass.
    if (m_progress.get().running || me.isEmpty())
        co_return false;
    m_progress.set({.running = true, .video = draft.videoPath.has_value()});
    // Covers the failure path, where nothing else resets the progress.
    const Finally idle(this, [this] { m_progress.set({}); });
    try {
        co_await send(std::move(draft), me);
    } catch (const std::exception& error) {
        userNotices().publish("发表失败: " + errorText(error));
        co_return false;
    }
    // Done before the notice and `published`, so their listeners already see no run under way; the
    // guard above acts only when the coroutine ends.
    m_progress.set({});
    userNotices().publish("发布成功");
    published.publish();
    co_return true;
}

void MomentPublisher::resetForAccount()
{
    m_progress.set({});
}

void MomentPublisher::advance(double share)
{
    // Works on a copy, so `running` and `video` keep their values.
    PublishProgress now = m_progress.get();
    now.share = share;
    m_progress.set(now);
}

Task<> MomentPublisher::send(MomentDraft draft, QString me)
{
    QString pictures = "[]";
    QString videoUrl;
    // A video takes precedence: with a video path set, the image paths are not looked at.
    if (!draft.videoPath) {
        QStringList urls;
        const qsizetype count = draft.imagePaths.size();
        for (qsizetype index = 0; index < count; ++index) {
            const Progress progress(this, [this, index, count](qint64 sent, qint64 total) {
                // Pictures go one after another and weigh the same: half of the second of four
                // gives (1 + 0.5) / 4 = 0.375. The check on the total avoids a division by zero.
                if (total > 0)
                    advance((double(index) + double(sent) / double(total)) / double(count));
            });
            const QString url = UploadApiService::uploadedAddress(
                co_await UploadApiService::uploadImage(draft.imagePaths[index], false, progress));
            // One picture without an address ends the whole run, even when earlier ones were
            // uploaded.
            if (url.isEmpty())
                throw Error("Exception: 图片上传失败");
            urls.append(url);
        }
        if (!urls.isEmpty())
            pictures = picturesText(urls);
    } else {
        const Progress progress(this, [this](qint64 sent, qint64 total) {
            if (total > 0)
                advance(double(sent) / double(total));
        });
        const Json answer = co_await UploadApiService::uploadVideo(*draft.videoPath, progress);
        videoUrl = uploadedVideoOf(answer);
        if (videoUrl.isEmpty())
            throw Error("Exception: 视频上传失败");
        // The cover is optional; without one the video goes out with "[]" as its pictures.
        if (const QString cover = uploadedCoverOf(answer); !cover.isEmpty())
            pictures = picturesText({cover});
    }
    co_await MomentsApiService::publishMoment(me, draft.text, pictures, videoUrl);
}

QString uploadedVideoOf(const Json& answer)
{
    const QString top = answer["videoUrl"].text();
    return top.isEmpty() ? UploadApiService::uploadedAddress(answer) : top;
}

QString uploadedCoverOf(const Json& answer)
{
    return answer["coverUrl"].orElse(answer["data"]["coverUrl"]).text();
}

QString picturesText(const QStringList& urls)
{
    // PosterDTO::images() reads this bracketed form as JSON, so an address containing a comma
    // stays whole.
    return Json(QJsonArray::fromStringList(urls)).encode();
}

} // namespace ondrel
