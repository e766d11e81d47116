/*
 * Compares the download host's version file with the running program, fetches and checks
 * installers, and ends the program when a verified patch is waiting. checkUpdate hands the file to
 * PatchUpdater before it reads it as a Release, and a newer release opens the dialog. patchNumber
 * and restartApp rely on the number that setRunningPatch stores, and see 0 until it has run.
 * Hashing an installer and verifying a patch happen in the background.
 */
#include "features/update/update_service.h"

#include "core/common/log.h"
#include "core/common/path.h"
#include "core/common/process_wide.h"
#include "core/network/app_env.h"
#include "core/network/downloader.h"
#include "core/platform/app_paths.h"
#include "core/platform/patch_slots.h"
#include "core/platform/system_open.h"
#include "features/update/patch_updater.h"
#include "features/update/update_dialog.h"
#include "services/account/account_providers.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/call_pip_overlay/call_pip_manager.h"
#include "shared/widgets/toast_util.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QVersionNumber>

namespace ondrel {

namespace {

/// What the program said at start; reset with the other process-wide things, so that a test can start afresh.
int& runningPatch()
{
    static ProcessWide<int> number;
    return number.get(0);
}

QVersionNumber versionOf(const QString& text)
{
    // Normalizing drops trailing zeros, so 1.2 and 1.2.0 count as equal; without it 1.2.0 would be
    // the newer one. The parts compare as numbers, which puts 1.10 above 1.9.
    return QVersionNumber::fromString(text).normalized();
}

QString sha256Of(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Lowercase hex, or an empty string when the file cannot be opened or read, which matches no
    // full checksum.
    return file.open(QFile::ReadOnly) && hash.addData(&file) ? hash.result().toHex() : QString();
}

} // namespace

QUrl UpdateService::onDownloadHost(const Path& path)
{
    if (AppEnv::downloadUrl().isEmpty())
        throw Error("未配置下载地址 (ONDREL_DOWNLOAD_URL)");
    return QUrl(AppEnv::downloadUrl() + path.toString());
}

Release Release::fromJson(const Json& file)
{
    const Release release{file["version"].text(), file["notes"].text(), file["fileName"].text(), file["sha256"].text()};
    // Only the version is checked here. An empty file name or checksum gets through, so that the
    // release can still be announced; downloadInstaller refuses it.
    if (QVersionNumber::fromString(release.version).isNull())
        throw Error("版本信息有误");
    return release;
}

Task<> UpdateService::checkUpdate(QWidget* context, bool manual)
{
    try {
        const QUrl versionFile = onDownloadHost(Path("/check/version").segment(platformName() + ".json"));
        const Json file = Json::parse(co_await Downloader::bytes(context, versionFile, {.maxBytes = 1 << 20}));
        // Comes before the release is parsed, so an unusable version text does not keep a patch
        // from being offered. When the user has been told something here, the "already newest"
        // toast is left out.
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

std::optional<int> UpdateService::patchNumber()
{
    return runningPatch() > 0 ? std::optional(runningPatch()) : std::nullopt;
}

void UpdateService::setRunningPatch(int number)
{
    runningPatch() = number;
    // Version 2.3.0 with patch 4 is logged as 2.3.0:4, and without a patch as 2.3.0.
    const QString patch = number > 0 ? ':' + QString::number(number) : QString();
    debugLog("[UpdateService] 运行版本 %1%2", AppEnv::getAppVersionForPlatform(), patch);
}

Task<bool> UpdateService::isCurrentUserWhitelisted(const QObject* owner)
{
    // Read before the download, so the answer is about the account that was signed in at the call.
    // Being signed out and any failure below both count as not listed.
    const QString user = currentUserId();
    if (user.isEmpty())
        co_return false;
    try {
        const QByteArray file =
            co_await Downloader::bytes(owner, onDownloadHost("/whitelist/whitelist.json"), {.maxBytes = 4 << 20});
        const QList<Json> ids = Json::parse(file)["userIds"].items();
        co_return std::ranges::any_of(ids, [&user](const Json& id) { return id.text() == user; });
    } catch (const std::exception& error) {
        debugLog("[UpdateService] 白名单读取失败: %1", errorText(error));
        co_return false;
    }
}

Task<> UpdateService::restartApp()
{
    // No patch counts as 0, which is never above the running number. With patch 4 running, a
    // waiting 5 goes on to be verified, while a waiting 4 ends with the message.
    const int waiting = PatchSlots::newest().value_or(0);
    // The program checks again before it loads the patch; this only spares a restart into the shipped library. It
    // reads every library, so not on the UI thread.
    const QString problem =
        waiting <= runningPatch() ? QString("没有等待启用的补丁") : co_await runInBackground([waiting] {
            QString found = PatchSlots::verify(waiting);
            if (!found.isEmpty())
                PatchSlots::discard(waiting, found);
            return found;
        });
    // Cleared on both outcomes: a patch that failed is discarded, and one that passed is about to
    // be used.
    patchReadyProvider().set(false);
    if (!problem.isEmpty()) {
        debugLog("[UpdateService] 应用重启失败: %1", problem);
        co_return;
    }
    // The call is ended before the event loop is told to stop, as the hang-up still needs the loop
    // to run.
    co_await CallPipManager::instance().hangupWithin();
    QCoreApplication::exit(0);
}

Task<QString> UpdateService::downloadInstaller(const QObject* owner, Release release, Progress onProgress)
{
    // A SHA-256 has 32 bytes, hence 64 hex digits. The name must already equal its safe form,
    // because it is joined to the temporary folder's path below; both are checked before anything
    // is downloaded.
    if (release.sha256.size() != 64 || release.fileName != AppPaths::safeFileName(release.fileName))
        throw Error("版本信息缺少安装包或其校验值");
    const QString path = AppPaths::temporary() + '/' + release.fileName;
    co_await Downloader::toFile(owner, onDownloadHost(Path("/downloads").segment(release.fileName)), path,
                                {.onProgress = onProgress});
    // The check also runs to its end when the dialog is closed meanwhile, so no unchecked file stays behind.
    co_await runInBackground([path, expected = release.sha256.toLower()] {
        // The expected value was lowercased to match the hex that sha256Of gives.
        if (sha256Of(path) == expected)
            return;
        QFile::remove(path);
        throw Error("安装包校验未通过，已删除");
    });
    co_return path;
}

} // namespace ondrel
