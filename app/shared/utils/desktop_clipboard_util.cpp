/*
 * Moves pictures between the clipboard and local files. Reading prefers copied picture files;
 * without one, the clipboard's pixels go to a temporary file written in the background. Writing
 * goes the other way: an address is resolved to a local file, decoded in the background and
 * offered as pixels, with the file's URL unless it is an asset. The mime data is read before any
 * waiting starts, because the functions that take it are plain ones and only pass copies on to the
 * tasks.
 */
#include "shared/utils/desktop_clipboard_util.h"

#include "core/common/clock.h"
#include "core/common/log.h"
#include "core/media/picture_decoder.h"
#include "core/network/media_cache.h"
#include "core/platform/app_paths.h"
#include "services/images/image_url.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryFile>
#include <QUrl>

namespace ondrel::DesktopClipboardUtil {

namespace {

Task<> copyImage(QString address)
{
    QString path = localMediaPath(address);
    if (isWebUrl(address))
        path = co_await MediaCache::instance().fetch(address, {}, MediaCache::maxPictureBytes);
    // The path is captured by value, since the decoding runs on another thread.
    const QImage image = co_await runInBackground([path] { return decodePicture(readLocalMedia(path)); });
    auto* content = new QMimeData;
    content->setImageData(image);
    if (!address.startsWith(u"assets/"))
        content->setUrls({QUrl::fromLocalFile(path)});
    // The clipboard takes ownership of `content`, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(content);
}

// Not a coroutine itself: the name is built before it returns, so `prefix` may be a passing
// reference. The background task owns `write`.
Task<QString> saveTemporary(const QString& prefix, std::function<bool(QFile&)> write)
{
    const QString pattern = AppPaths::temporary() + '/' + prefix + QString::number(nowMs()) + "_XXXXXX.png";
    return runInBackground([pattern, write = std::move(write)] {
        QTemporaryFile file(pattern);
        if (!file.open() || !write(file) || !file.flush())
            return QString();
        // Reached only after a full write. On the failing paths above auto-removal is still on, so
        // the half-written file goes with `file`.
        file.setAutoRemove(false);
        return file.fileName();
    });
}

Task<QString> savePixels(const QMimeData& content)
{
    const QString prefix = "pasted_img_";
    // Encoded pictures are written as they are: nothing is decoded here, and an animation stays one.
    for (const char* format : {"image/gif", "image/png", "image/jpeg", "image/webp"})
        if (const QByteArray bytes = content.data(format); !bytes.isEmpty())
            return saveTemporary(prefix, [bytes](QFile& file) { return file.write(bytes) == bytes.size(); });
    return saveTemporaryPng(prefix, content.imageData().value<QImage>());
}

// Both parameters are taken by value, so they live as long as the coroutine. Without `saving` the
// files pass through, even when there are none.
Task<QStringList> filesOr(QStringList files, std::optional<Task<QString>> saving)
{
    if (!saving)
        co_return files;
    const QString path = co_await *saving;
    if (path.isEmpty()) {
        debugLog("读取剪贴板图片总流程异常: the picture could not be saved");
        co_return {};
    }
    co_return QStringList{path};
}

} // namespace

QStringList imageFilesIn(const QMimeData& content)
{
    const QStringList suffixes{"png", "jpg", "jpeg", "gif", "webp", "bmp", "heic", "tiff"};
    QStringList paths;
    for (const QUrl& url : content.urls()) {
        const QFileInfo file(url.toLocalFile());
        // A web link has an empty local path and so no suffix, which drops it here before the disk
        // is asked. "A.JPG" passes; folders and empty files do not.
        if (suffixes.contains(file.suffix(), Qt::CaseInsensitive) && file.isFile() && file.size() > 0)
            paths.append(file.absoluteFilePath());
    }
    return paths;
}

Task<QStringList> getClipboardImages(const QMimeData& content)
{
    const QStringList files = imageFilesIn(content);
    return filesOr(files, files.isEmpty() && content.hasImage() ? std::optional(savePixels(content)) : std::nullopt);
}

Task<QString> saveTemporaryPng(QString prefix, QImage image)
{
    return saveTemporary(prefix, [image = std::move(image)](QFile& file) { return image.save(&file, "PNG"); });
}

Task<bool> copyImageToClipboard(QString address)
{
    return succeeds(copyImage(std::move(address)));
}

} // namespace ondrel::DesktopClipboardUtil
