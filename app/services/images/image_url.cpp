#include "services/images/image_url.h"

#include "core/network/app_env.h"

#include <QFileInfo>

#include <cmath>

namespace ondrel {

QString resolveMediaUrl(const QString& url)
{
    const QString storage = AppEnv::storageHost();
    const QString cdn = AppEnv::cdnHost();
    return storage.isEmpty() || cdn.isEmpty() ? url : QString(url).replace(storage, cdn);
}

QString optimizeOssImageUrl(const QString& url, std::optional<double> width)
{
    if (!url.startsWith(u"http"))
        return url;
    const QString resolved = resolveMediaUrl(url);
    const QString outside = AppEnv::outsideAvatarHost();
    if (resolved.contains(u"x-oss-process") || (!outside.isEmpty() && resolved.contains(outside)))
        return resolved;
    const bool known = width && std::isfinite(*width) && *width > 0;
    const int pixels = known ? int(std::min(*width * 2.5, 1080.0)) : 400;
    return resolved + (resolved.contains('?') ? '&' : '?') + "x-oss-process=image/resize,w_" + QString::number(pixels) +
           "/format,webp/quality,q_80";
}

QString avatarImageUrl(const QString& url, double size)
{
    return optimizeOssImageUrl(url, size > 80 ? 160 : size > 50 ? 80 : 48);
}

bool isWebUrl(const QString& url)
{
    return url.startsWith(u"http://") || url.startsWith(u"https://");
}

QString normalizeUrl(const QString& url)
{
    constexpr const char* localPrefixes[] = {"assets/",   "file://", "/home/",    "/Users/", "/var/",
                                             "/private/", "/data/",  "/storage/", "/sdcard/"};
    const bool isLocal =
        std::ranges::any_of(localPrefixes, [&](const char* prefix) { return url.startsWith(prefix); }) ||
        ((url.startsWith('/') || url.contains(u":\\")) && QFileInfo(url).isFile());
    return url.isEmpty() || isWebUrl(url) || isLocal ? url : serverUrl(url);
}

QString serverUrl(const QString& url)
{
    QString base = AppEnv::apiUrl();
    if (base.endsWith('/'))
        base.chop(1);
    return url.startsWith('/') ? base + url : base + '/' + url;
}

QString getPreviewUrl(const QString& url)
{
    const QString address = normalizeUrl(url);
    return isWebUrl(address) && !address.contains(u"x-oss-process") ? optimizeOssImageUrl(address, 320) : address;
}

} // namespace ondrel
