#include "shared/utils/card_picture_saver.h"

#include "core/common/clock.h"
#include "core/common/error.h"
#include "shared/utils/image_picker_util.h"
#include "shared/widgets/toast_util.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

namespace ondrel {

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFileInfo(path).dir().mkpath(".");
    QSaveFile file(path);
    if (!file.open(QFile::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Error(file.errorString());
}

} // namespace

Task<> saveCardPicture(QByteArray png, QString prefix, bool desktop, QString savedToAlbum)
{
    const QString name = prefix + QString::number(nowMs());
    try {
        if (desktop) {
            const auto path = co_await FilePicker::save(name + ".png");
            if (!path)
                co_return;
            co_await runInBackground([png, path = *path] { writeFile(path, png); });
            ToastUtil::show("二维码已成功保存");
        } else {
            const QString album = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
            co_await runInBackground([png, path = QDir(album).filePath(name + ".png")] { writeFile(path, png); });
            ToastUtil::show(savedToAlbum);
        }
    } catch (const std::exception& error) {
        ToastUtil::show("保存失败: " + errorText(error));
    }
}

} // namespace ondrel
