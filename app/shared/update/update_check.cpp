/*
 * Runs the update check and the restart that brings a waiting patch into use. `checkUpdate`
 * downloads one version file and gives it to `PatchUpdater` before reading a full release from it,
 * so both kinds of update come from the same data. `restartApp` checks the newest stored patch
 * before it gives up the running session.
 */
#include "shared/update/update_check.h"

#include "core/common/log.h"
#include "core/network/app_env.h"
#include "core/network/downloader.h"
#include "core/platform/patch_slots.h"
#include "core/platform/system_open.h"
#include "shared/providers/shell_providers.h"
#include "shared/update/patch_updater.h"
#include "shared/update/update_dialog.h"
#include "shared/widgets/calls/call_pip_manager.h"
#include "shared/widgets/toast_util.h"

#include <QCoreApplication>
#include <QVersionNumber>

namespace ondrel {

namespace {

QVersionNumber versionOf(const QString& text)
{
    // Normalizing drops trailing zeros, so 1.2.0 equals 1.2 instead of counting as newer. Segments
    // compare as numbers, which puts 1.10 above 1.9.
    return QVersionNumber::fromString(text).normalized();
}

} // namespace

Task<> UpdateService::checkUpdate(QWidget* context, bool manual)
{
    try {
        const QUrl versionFile = onDownloadHost(Path("/check/version").segment(platformName() + ".json"));
        const Json file = Json::parse(co_await Downloader::bytes(context, versionFile, {.maxBytes = 1 << 20}));
        // `told` holds back the toast that all is up to date when the patch side has already
        // spoken.
        const bool told = co_await PatchUpdater::instance().offer(file, manual);
        const Release release = Release::fromJson(file);
        if (versionOf(release.version) > versionOf(AppEnv::getAppVersionForPlatform()))
            UpdateDialog::show(release);
        else if (manual && !told)
            ToastUtil::show("当前已是最新版本");
    } catch (const std::exception& error) {
        debugLog("[UpdateService] 检查更新失败: %1", errorText(error));
        if (manual)
            ToastUtil::show("检查更新失败: " + errorText(error));
    }
}

Task<> UpdateService::restartApp()
{
    // With nothing stored and no patch running both numbers are 0, and 0 <= 0 ends in the message
    // that nothing is waiting.
    const int waiting = PatchSlots::newest().value_or(0);
    // The program checks again before it loads the patch; this only spares a restart into the shipped library. It
    // reads every library, so not on the UI thread.
    const QString problem =
        waiting <= patchNumber().value_or(0) ? QString("没有等待启用的补丁") : co_await runInBackground([waiting] {
            QString found = PatchSlots::verify(waiting);
            if (!found.isEmpty())
                PatchSlots::discard(waiting, found);
            return found;
        });
    // Cleared on failure too, since a discarded patch is no longer ready.
    patchReadyProvider().set(false);
    if (!problem.isEmpty()) {
        debugLog("[UpdateService] 应用重启失败: %1", problem);
        co_return;
    }
    // Awaited before `exit`, while the event loop still runs and can resume this coroutine.
    co_await CallPipManager::instance().hangupWithin();
    QCoreApplication::exit(0);
}

} // namespace ondrel
