#include "shared/utils/desktop_clipboard_util.h"

#include "core/media/picture_decoder.h"
#include "services/images/image_url.h"
#include "services/images/media_cache.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace ondrel::DesktopClipboardUtil {

namespace {

Task<> copyImage(QString address)
{
    QString path = localMediaPath(address);
    if (isWebUrl(address))
        path = co_await MediaCache::instance().fetch(address, {}, MediaCache::maxPictureBytes);
    const QImage image = co_await runInBackground([path] { return decodePicture(readLocalMedia(path)); });
    auto* content = new QMimeData;
    content->setImageData(image);
    if (!address.startsWith(u"assets/"))
        content->setUrls({QUrl::fromLocalFile(path)});
    QGuiApplication::clipboard()->setMimeData(content);
}

} // namespace

Task<bool> copyImageToClipboard(QString address)
{
    return succeeds(copyImage(std::move(address)));
}

} // namespace ondrel::DesktopClipboardUtil
