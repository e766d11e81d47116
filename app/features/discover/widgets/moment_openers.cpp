/*
 * Each opener checks its input, then pushes a route with the parameters that the page needs, or
 * returns without a word when there is nothing fit to open. Media addresses are tested as they
 * came and resolved only for the route.
 */
#include "features/discover/widgets/moment_openers.h"

#include "features/discover/widgets/moment_tile.h"
#include "services/account/account_providers.h"
#include "services/images/image_url.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/toast_util.h"

#include <QApplication>
#include <QClipboard>
#include <QJsonArray>

namespace ondrel {

void openMomentProfile(QWidget* host, const QString& userId)
{
    if (userId.isEmpty())
        return;
    ResponsiveUtil::push(
        host, Path("/user_profile").with("id", userId).with("isSelf", userId == currentUserId() ? "true" : "false"));
}

void openMomentImage(QWidget* host, const PosterDTO& post, int index)
{
    // The viewer shows local files too and offers to save them: only web pictures reach it.
    QJsonArray urls;
    QJsonArray tags;
    int shown = -1;
    const QStringList images = post.images();
    for (int at = 0; at < images.size(); ++at) {
        if (!isWebUrl(images[at]))
            continue;
        // `index` counts all the moment's pictures, `shown` only those passed on: with a local
        // file first and two web pictures after it, index 2 becomes 1. A skipped or out-of-range
        // index leaves -1.
        if (at == index)
            shown = int(urls.size());
        urls.append(resolveMediaUrl(images[at]));
        // The tag takes the picture's place in the moment and its unresolved address, not its
        // place in the viewer.
        tags.append(MomentTile::heroTag(post, at, images[at]));
    }
    if (shown < 0)
        return;
    ResponsiveUtil::push(host, Path("/photo_viewer"),
                         Json(QJsonObject{{"urls", urls}, {"index", shown}, {"canSave", true}, {"heroTags", tags}}),
                         {900, 700});
}

void openMomentVideo(QWidget* host, const QString& url)
{
    // The player plays local files too.
    if (!isWebUrl(url))
        return;
    ResponsiveUtil::push(host, Path("/video_player").with("url", resolveMediaUrl(url)).with("canSave", "true"), {},
                         {850, 520});
}

void copyMomentText(const QString& text)
{
    QApplication::clipboard()->setText(text);
    ToastUtil::show("已复制");
}

} // namespace ondrel
