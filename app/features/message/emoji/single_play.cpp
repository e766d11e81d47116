/*
 * Opens a Lottie asset in the background and hands its frames to a callback, each held for its own
 * duration.
 */
#include "features/message/emoji/single_play.h"

#include "core/common/assets.h"
#include "core/media/lottie_animation.h"

#include <QFile>

namespace ondrel {

namespace {

constexpr int smoothFrameRate = 30;

std::shared_ptr<FrameSource> openAsset(const QString& resource, QSize box)
{
    QFile file(resource);
    if (resource.isEmpty() || !file.open(QFile::ReadOnly))
        throw Error("动画不存在");
    return openLottie(file.readAll(), box, smoothFrameRate);
}

} // namespace

Task<> playOnce(const QObject*, QString assetPath, QSize box, ShowFrame showFrame)
{
    const auto source =
        co_await runInBackground([resource = resolveAsset(assetPath), box] { return openAsset(resource, box); });
    const auto renderNext = [source] { return source->next(); };
    // One frame is rendered ahead while the current one is on show, and it is awaited before
    // another is requested, so calls to the source don't overlap.
    Task<PictureFrame> next = runInBackground(renderNext);
    for (int left = source->frameCount(); left > 0; --left) {
        const PictureFrame frame = co_await next;
        if (left > 1)
            next = runInBackground(renderNext);
        // With four frames the shares are 0, 0.25, 0.5 and 0.75.
        showFrame(frame.image, 1 - double(left) / source->frameCount());
        co_await delay(frame.duration);
    }
}

} // namespace ondrel
