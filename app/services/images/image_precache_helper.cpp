#include "services/images/image_precache_helper.h"

#include "core/common/process_wide.h"
#include "services/images/image_loader.h"
#include "services/images/image_url.h"

namespace ondrel::ImagePrecacheHelper {

namespace {

constexpr int avatarSize = 48;

QSet<QString>& precachedUrls()
{
    static ProcessWide<QSet<QString>> urls;
    return urls.get();
}

/// Notes the avatars and gives the resized addresses that are new.
QStringList noteAvatars(const QStringList& urls)
{
    QStringList fresh;
    for (const QString& url : urls) {
        const QString resized = avatarImageUrl(url, avatarSize);
        if (url.startsWith(u"http") && !precachedUrls().contains(resized)) {
            markPrecached(resized);
            fresh.append(resized);
        }
    }
    return fresh;
}

} // namespace

void markPrecached(const QString& url)
{
    precachedUrls().insert(url);
}

void precacheAvatarList(const QStringList& urls)
{
    noteAvatars(urls);
}

Task<> precacheAvatarListAsync(QStringList urls)
{
    QList<Task<bool>> loads;
    for (const QString& url : noteAvatars(urls))
        loads.append(succeeds(ImageLoader::instance().load({url, {{120, 120}, ImageFit::Cover}})));
    for (const Task<bool>& load : std::as_const(loads))
        co_await load;
}

} // namespace ondrel::ImagePrecacheHelper
