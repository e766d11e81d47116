/*
 * Stores a picture or video from an address in a file. `chooseTarget` settles the path, by a
 * dialog on the desktop or by a permission request and a generated name elsewhere, and `save` then
 * brings the source to the local disk and copies it there. The two are separate steps, so no path
 * means there is nothing to save. `traitsOf` holds all that differs between the two kinds.
 */
#include "shared/utils/media_saver.h"

#include "core/common/clock.h"
#include "core/network/media_cache.h"
#include "core/platform/permission_util.h"
#include "services/images/image_url.h"
#include "shared/navigation/responsive_util.h"
#include "shared/utils/image_picker_util.h"
#include "shared/widgets/toast_util.h"

#include <QDir>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace ondrel::MediaSaver {

namespace {

struct Traits {
    const char* name;
    const char* suffix;
    QStandardPaths::StandardLocation library;
    const char* forbidden;
    const char* missing;
};

constexpr Traits traitsOf(MediaKind kind)
{
    return kind == MediaKind::Image
               ? Traits{"image", "png", QStandardPaths::PicturesLocation, "没有保存图片的权限", "文件不存在，无法保存"}
               : Traits{"video", "mp4", QStandardPaths::MoviesLocation, "没有保存视频的权限", "本地文件不存在"};
}

QString timedName(MediaKind kind, const QString& suffix)
{
    return QString("ondrel_%1_%2.%3").arg(traitsOf(kind).name, QString::number(nowMs()), suffix);
}

/// Nobody reviews this name, so of the sender's it takes only an ending that is a picture's or a video's.
QString libraryPath(MediaKind kind, const QString& address)
{
    const Traits traits = traitsOf(kind);
    // `MatchExtension` judges by the name alone, without opening a file. For an image, "a.jpg" is
    // image/jpeg and keeps "jpg"; "a.exe" is no image type, so the name ends in "png".
    const QMimeType type = QMimeDatabase().mimeTypeForFile(suggestedName(kind, address), QMimeDatabase::MatchExtension);
    const QString suffix = type.name().startsWith(traits.name) ? type.preferredSuffix() : traits.suffix;
    return QDir(QStandardPaths::writableLocation(traits.library)).filePath(timedName(kind, suffix));
}

void copyFile(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QFile::ReadOnly))
        throw Error(source.errorString());
    QFileInfo(to).dir().mkpath(".");
    QSaveFile target(to);
    if (!target.open(QFile::WriteOnly))
        throw Error(target.errorString());
    while (!source.atEnd()) {
        // Pieces of 1 MiB keep a long video out of memory. An empty piece before the end means
        // that reading failed; throwing then leaves the target uncommitted.
        const QByteArray piece = source.read(1 << 20);
        if (piece.isEmpty())
            throw Error(source.errorString());
        target.write(piece);
    }
    // QSaveFile remembers a failed write and refuses to commit, so this one check also covers the
    // writes in the loop.
    if (!target.commit())
        throw Error(target.errorString());
}

} // namespace

QString suggestedName(MediaKind kind, const QString& address)
{
    if (!isWebUrl(address))
        return QFileInfo(address).fileName();
    // QUrl leaves the query out of the file name. A last path part without a dot, such as "photo",
    // has no usable ending and is replaced by a timed name.
    const QString name = QUrl(address).fileName();
    return name.contains('.') ? name : timedName(kind, traitsOf(kind).suffix);
}

Task<std::optional<QString>> chooseTarget(MediaKind kind, QString address, QString refusal)
{
    if (ResponsiveUtil::isDesktop())
        co_return co_await FilePicker::save(suggestedName(kind, address));
    if (co_await PermissionUtil::requestPhotoLibrary())
        co_return libraryPath(kind, address);
    ToastUtil::show(refusal.isEmpty() ? traitsOf(kind).forbidden : refusal);
    co_return std::nullopt;
}

Task<> save(MediaKind kind, QString address, QString target)
{
    try {
        QString source = localMediaPath(address);
        if (isWebUrl(address))
            source = co_await MediaCache::instance().fetch(address);
        // Checked up front so that a missing file gets the wording of its kind rather than a
        // system error text.
        if (!QFileInfo(source).isFile())
            co_return ToastUtil::show(traitsOf(kind).missing);
        co_await runInBackground([source, target] { copyFile(source, target); });
        ToastUtil::show("保存成功");
    } catch (const std::exception& error) {
        ToastUtil::show("保存失败: " + errorText(error));
    }
}

} // namespace ondrel::MediaSaver
