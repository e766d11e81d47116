#include "shared/utils/card_picture_saver.h"

#include "core/common/clock.h"
#include "core/common/error.h"
#include "core/platform/permission_util.h"
#include "shared/kit/layout.h"
#include "shared/navigation/responsive_util.h"
#include "shared/utils/image_picker_util.h"
#include "shared/widgets/images/qr_card.h"
#include "shared/widgets/toast_util.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

namespace ondrel {

namespace {

/// A failed store tells its own text; some fail without one.
QString storingFailure(const std::exception& error)
{
    const QString text = errorText(error);
    return "保存失败: " + (text.isEmpty() ? QStringLiteral("未知错误") : text);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFileInfo(path).dir().mkpath(".");
    QSaveFile file(path);
    if (!file.open(QFile::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        // Without an error of its own the file would only say "Unknown error".
        throw Error(file.error() == QFileDevice::NoError ? QString() : file.errorString());
}

/// Free of the page, so that a save goes on to its toast when the page closes.
Task<> renderAndSave(std::shared_ptr<QWidget> picture, CardSaver::Options options, bool desktop)
{
    // Time for the busy ring to show.
    co_await delay(100ms);
    QByteArray png;
    try {
        // Only the rendering needs the widgets; encoding a large picture here would hold up the window for seconds.
        QImage rendered = renderPicture(picture.get(), 3.0);
        picture.reset();
        png = co_await runInBackground([rendered = std::move(rendered)] { return encodePng(rendered); });
    } catch (const std::exception& error) {
        ToastUtil::show("保存失败: Exception: " + errorText(error));
    }
    picture.reset();
    if (!png.isEmpty())
        co_await saveCardPicture(png, options.prefix, desktop, options.savedToAlbum);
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
        ToastUtil::show(storingFailure(error));
    }
}

CardSaver::CardSaver(QObject* owner, Options options, std::function<QWidget*()> picture)
    : QObject(owner), m_options(std::move(options)), m_picture(std::move(picture))
{}

QrCardAction* CardSaver::newButton()
{
    m_button = new QrCardAction("assets/icons/chat/dowenload.png", "download", "保存", [this] { save(); });
    m_button->setBusy(m_saving);
    return m_button;
}

void CardSaver::setBusy(bool busy)
{
    m_saving = busy;
    if (m_button)
        m_button->setBusy(busy);
}

Task<> CardSaver::save()
{
    if (m_saving)
        co_return;
    const bool desktop = ResponsiveUtil::isDesktop();
    if (!desktop && m_options.asksPermission && !co_await PermissionUtil::requestPhotoLibrary())
        co_return ToastUtil::show("没有保存图片的权限，请在设置中开启");
    if (m_saving)
        co_return;
    setBusy(true);
    const Finally idle(this, [this] { setBusy(false); });
    co_await renderAndSave(std::shared_ptr<QWidget>(m_picture(), deleteNow), m_options, desktop);
}

} // namespace ondrel
