#include "services/update/update_service.h"

#include "core/common/log.h"
#include "core/common/path.h"
#include "core/common/process_wide.h"
#include "core/network/app_env.h"
#include "core/network/downloader.h"
#include "core/platform/app_paths.h"
#include "services/account/account_providers.h"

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

QString sha256Of(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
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
    if (QVersionNumber::fromString(release.version).isNull())
        throw Error("版本信息有误");
    return release;
}

std::optional<int> UpdateService::patchNumber()
{
    return runningPatch() > 0 ? std::optional(runningPatch()) : std::nullopt;
}

void UpdateService::setRunningPatch(int number)
{
    runningPatch() = number;
    const QString patch = number > 0 ? ':' + QString::number(number) : QString();
    debugLog("[UpdateService] 运行版本 %1%2", AppEnv::getAppVersionForPlatform(), patch);
}

Task<bool> UpdateService::isCurrentUserWhitelisted(const QObject* owner)
{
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

Task<QString> UpdateService::downloadInstaller(const QObject* owner, Release release, Progress onProgress)
{
    if (release.sha256.size() != 64 || release.fileName != AppPaths::safeFileName(release.fileName))
        throw Error("版本信息缺少安装包或其校验值");
    const QString path = AppPaths::temporary() + '/' + release.fileName;
    co_await Downloader::toFile(owner, onDownloadHost(Path("/downloads").segment(release.fileName)), path,
                                {.onProgress = onProgress});
    // The check also runs to its end when the dialog is closed meanwhile, so no unchecked file stays behind.
    co_await runInBackground([path, expected = release.sha256.toLower()] {
        if (sha256Of(path) == expected)
            return;
        QFile::remove(path);
        throw Error("安装包校验未通过，已删除");
    });
    co_return path;
}

} // namespace ondrel
