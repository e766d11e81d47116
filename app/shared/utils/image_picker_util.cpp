/*
 * Asks the user for files and makes the picked media fit the limits for pictures and videos. Each
 * dialog is built by `newDialog` and awaited through `ask`, which turns its closing signal into a
 * list of paths, empty after a cancel. Pictures then pass one by one through `reducedCopy` in the
 * background, while a video is only probed for its length. Problems with a single file become
 * toasts instead of errors for the caller.
 */
#include "shared/utils/image_picker_util.h"

#include "core/media/media_player.h"
#include "core/media/picture_decoder.h"
#include "core/platform/app_paths.h"
#include "shared/navigation/navigator.h"
#include "shared/widgets/toast_util.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace ondrel {

namespace {

constexpr QSize largestPicture(1080, 1920);

// Takes over the dialog and deletes it once it has finished. Callers must set it up fully
// beforehand and not touch it afterwards.
Task<QStringList> ask(QFileDialog* dialog)
{
    const Completer<QStringList> answer;
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, answer](int result) {
        answer.complete(result == QDialog::Accepted ? dialog->selectedFiles() : QStringList());
        // Deferred, because the dialog is still emitting `finished` at this point.
        dialog->deleteLater();
    });
    dialog->open();
    co_return co_await answer.task();
}

QFileDialog* newDialog(const QString& title, QStandardPaths::StandardLocation folder, const QString& filter = {})
{
    const Navigator* root = ToastUtil::navigatorKey();
    return new QFileDialog(root ? root->window() : nullptr, title, QStandardPaths::writableLocation(folder), filter);
}

std::optional<QString> firstOf(const QStringList& paths)
{
    return paths.isEmpty() ? std::nullopt : std::optional(paths.first());
}

QString reducedCopy(const QString& path)
{
    QFile file(path);
    if (!file.open(QFile::ReadOnly))
        throw Error(file.errorString());
    const auto picture = openPicture(file.readAll(), {largestPicture});
    // An animation is passed on at any size, as the copy below holds a single frame. For the rest,
    // `expandedTo` takes the larger of each side: 800 x 600 gives 1080 x 1920, so it fits, while
    // 1200 x 800 gives 1200 x 1920 and is copied.
    if (picture->frameCount() > 1 || largestPicture.expandedTo(picture->naturalSize()) == largestPicture)
        return path;
    const QImage image = picture->next().image;
    // JPEG has no transparency, so pictures with an alpha channel become PNG. The suffix matters:
    // `save` gets no format and derives it from the file name.
    const QString copy = AppPaths::newTemporaryFile(image.hasAlphaChannel() ? "png" : "jpg");
    if (!image.save(copy, nullptr, 80))
        throw Error("无法写入临时文件");
    return copy;
}

Task<QStringList> pickImages(int limit)
{
    const QStringList picked = co_await FilePicker::open(FilePicker::Kind::Image, limit > 1);
    // The dialog cannot cap the number of files. With a limit of 9 and 12 picked, the toast shows
    // and the first 9 are used.
    if (picked.size() > limit)
        ToastUtil::show(QString("最多只能选择%1张图片").arg(limit));
    QStringList ready;
    for (const QString& path : picked.mid(0, limit)) {
        // Caught inside the loop, so one unreadable picture does not cost the user the others.
        // Waiting for each in turn keeps the picked order.
        try {
            ready.append(co_await runInBackground([path] { return reducedCopy(path); }));
        } catch (const std::exception& error) {
            ToastUtil::show("无法读取图片: " + errorText(error));
        }
    }
    co_return ready;
}

} // namespace

Task<QStringList> FilePicker::open(Kind kind, bool several)
{
    const QString pictures = "*.jpg *.jpeg *.png *.webp *.gif *.bmp";
    const QString videos = "*.mp4 *.mov *.m4v *.mkv *.webm *.avi";
    QFileDialog* dialog = nullptr;
    switch (kind) {
    case Kind::Image:
        dialog = newDialog("选择图片", QStandardPaths::PicturesLocation, "图片 (" + pictures + ')');
        break;
    case Kind::Video: dialog = newDialog("选择视频", QStandardPaths::MoviesLocation, "视频 (" + videos + ')'); break;
    case Kind::ImageOrVideo:
        dialog = newDialog("选择图片或视频", QStandardPaths::PicturesLocation,
                           "图片和视频 (" + pictures + ' ' + videos + ')');
        break;
    case Kind::Any: dialog = newDialog("选择文件", QStandardPaths::HomeLocation); break;
    }
    dialog->setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    return ask(dialog);
}

Task<std::optional<QString>> FilePicker::save(QString suggestedName)
{
    QFileDialog* dialog = newDialog("选择保存位置", QStandardPaths::DownloadLocation);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->selectFile(AppPaths::safeFileName(suggestedName));
    co_return firstOf(co_await ask(dialog));
}

Task<std::optional<QString>> ImagePickerUtil::pickImageFromGallery()
{
    co_return firstOf(co_await pickImages(1));
}

Task<QStringList> ImagePickerUtil::pickMultiImagesFromGallery(int limit)
{
    return pickImages(limit);
}

Task<std::optional<QString>> ImagePickerUtil::pickVideo()
{
    const auto path = firstOf(co_await FilePicker::open(FilePicker::Kind::Video));
    if (!path)
        co_return std::nullopt;
    try {
        // A probe that fails throws and ends in the toast below, so a video of unknown length is
        // not accepted.
        if ((co_await probeVideo(*path)).duration < 61s)
            co_return path;
        ToastUtil::show("视频不能超过60秒");
    } catch (const std::exception& error) {
        ToastUtil::show("无法读取视频: " + errorText(error));
    }
    co_return std::nullopt;
}

} // namespace ondrel
