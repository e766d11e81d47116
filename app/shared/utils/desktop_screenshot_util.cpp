/*
 * Takes a screenshot of a region in one of two ways, chosen by whether the program may grab the
 * screen itself. In the first it freezes every screen, lays a picker over each and waits for the
 * one answer they share; in the second a system tool writes the file. Errors from both end in
 * `captureScreen`, which logs them and gives an empty path.
 */
#include "shared/utils/desktop_screenshot_util.h"

#include "core/common/clock.h"
#include "core/common/error.h"
#include "core/common/log.h"
#include "core/common/owned.h"
#include "core/platform/app_paths.h"
#include "core/platform/screen_capture.h"
#include "shared/utils/desktop_clipboard_util.h"
#include "shared/widgets/account/region_picker.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>

namespace ondrel::DesktopScreenshotUtil {

namespace {

Task<QString> captureOurselves()
{
    const Completer<QImage> marked;
    std::vector<Owned<RegionPicker>> pickers;
    // All screens are grabbed before a picker is shown; otherwise a picker could appear in the
    // frozen picture of a later screen.
    for (QScreen* screen : QGuiApplication::screens()) {
        const QPixmap frozen = screen->grabWindow(0);
        if (frozen.isNull())
            throw Error("无法读取屏幕");
        auto& picker = pickers.emplace_back(
            makeOwned<RegionPicker>(frozen, [marked](const QImage& region) { marked.complete(region); }));
        picker->setGeometry(screen->geometry());
    }
    for (const auto& picker : pickers)
        picker->showFullScreen();

    const QImage region = co_await marked.task();
    // The answer comes from one picker, but those on the other screens must go too, also after a
    // cancel.
    pickers.clear();
    if (region.isNull())
        co_return {};
    QGuiApplication::clipboard()->setImage(region);
    co_return co_await DesktopClipboardUtil::saveTemporaryPng("screenshot_", region);
}

Task<QString> captureBySystem()
{
    const QString path = AppPaths::temporary() + "/screenshot_" + QString::number(nowMs()) + ".png";
    if (!co_await ScreenCapture::captureWithSystemTool(path))
        co_return {};
    // The result is not looked at: the path is returned even if the clipboard could not be filled.
    co_await DesktopClipboardUtil::copyImageToClipboard(path);
    co_return path;
}

} // namespace

Task<QString> captureScreen()
{
    try {
        co_return co_await (ScreenCapture::canGrabScreen() ? captureOurselves() : captureBySystem());
    } catch (const std::exception& error) {
        debugLog("屏幕截图异常: %1", errorText(error));
    }
    co_return {};
}

} // namespace ondrel::DesktopScreenshotUtil
