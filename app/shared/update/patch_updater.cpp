/*
 * Decides whether an offered patch is worth fetching, then downloads, checks and stages it.
 * `offer` weighs the offer against the running and the newest stored patch and either starts
 * `fetch` or reports what is already waiting or loading. `fetch` hands the finished file to
 * `checkAndStage` off the calling thread and publishes success through `patchReadyProvider`.
 * `m_fetching` holds this to one download at a time, and `m_mismatched` keeps automatic checks
 * from repeating a download that proved wrong.
 */
#include "shared/update/patch_updater.h"

#include "core/common/lifetime.h"
#include "core/common/log.h"
#include "core/common/path.h"
#include "core/common/process_wide.h"
#include "core/network/app_env.h"
#include "core/network/downloader.h"
#include "core/platform/patch_slots.h"
#include "services/update/patch_bundle.h"
#include "services/update/patch_offer.h"
#include "services/update/update_service.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/toast_util.h"

#include <QFile>

namespace ondrel {

namespace {

/// Why the downloaded file is not the offered one; empty when it is, and then it is staged from the same open file.
QString checkAndStage(const PatchOffer& offer, const QString& download)
{
    QFile file(download);
    // The size is compared first because it costs nothing, while the hash has to read the file.
    if (!file.open(QFile::ReadOnly) || file.size() != offer.size)
        return "补丁大小不符";
    // An error while hashing is returned as a reason, so `fetch` counts it as a mismatch. Errors
    // from the seek or from staging are thrown instead and leave the offer open to another
    // automatic try.
    try {
        if (PatchBundle::manifestHash(file) != offer.sha256.toLatin1())
            return "补丁校验值不符";
    } catch (const Error& error) {
        return errorText(error);
    }
    // Hashing has moved the read position, so staging starts again from the beginning.
    if (!file.seek(0))
        throw Error("无法读取补丁");
    PatchBundle::stage(offer, file);
    return {};
}

} // namespace

PatchUpdater& PatchUpdater::instance()
{
    static ProcessWide<PatchUpdater> one;
    return one.get();
}

Task<bool> PatchUpdater::offer(Json versionFile, bool manual)
{
    const QByteArray key = AppEnv::patchPublicKey();
    if (key.isEmpty())
        co_return false;
    const int running = UpdateService::patchNumber().value_or(0);
    const bool waiting = PatchSlots::newest().value_or(0) > running;
    const bool beta = co_await UpdateService::isCurrentUserWhitelisted(this);
    const std::optional<PatchOffer> offered = PatchOffer::of(versionFile, beta);
    // With patch 3 running and 5 stored, an offer of 5 is passed over and 6 qualifies.
    if (offered && offered->number > std::max(running, PatchSlots::newest().value_or(0)) &&
        !PatchSlots::isBad(offered->number) && !m_fetching && (manual || !m_mismatched.contains(offered->sha256))) {
        if (manual)
            ToastUtil::show("正在下载新版本…");
        // Not awaited: the caller gets its answer while the download goes on, and `fetch` holds
        // its own copy of the offer.
        fetch(*offered, manual);
        co_return true;
    }
    patchReadyProvider().set(waiting);
    if (manual && (waiting || m_fetching))
        ToastUtil::show(waiting ? "新版本已就绪，重启后生效" : "正在下载新版本…");
    co_return waiting || m_fetching;
}

Task<> PatchUpdater::fetch(PatchOffer offer, bool manual)
{
    m_fetching = true;
    // Clears the flag on every way out of the coroutine, so a failure does not block later offers.
    const Finally idle(this, [this] { m_fetching = false; });
    const QString download = PatchSlots::folder() + "/.download-" + QString::number(offer.number);
    try {
        // Checked before any network use, so an offer with a problem costs no download.
        if (const QString problem = offer.problemWith(AppEnv::patchPublicKey()); !problem.isEmpty())
            throw Error(problem);
        co_await Downloader::toFile(this, UpdateService::onDownloadHost(Path("/patches").segment(offer.fileName)),
                                    download, {.maxBytes = offer.size, .timeout = std::chrono::seconds(60)});
        if (const QString mismatch =
                co_await runInBackground([offer, download] { return checkAndStage(offer, download); });
            !mismatch.isEmpty()) {
            // Only a file that arrived and failed its check is remembered; after a network error
            // the next automatic check may try again.
            m_mismatched.insert(offer.sha256);
            throw Error(mismatch);
        }
        QFile::remove(download);
        debugLog("[UpdateService] 补丁 %1:%2 已就绪", offer.baseVersion, QString::number(offer.number));
        patchReadyProvider().set(true);
        if (manual)
            ToastUtil::show("新版本已就绪，重启后生效");
    } catch (const std::exception& error) {
        QFile::remove(download);
        debugLog("[UpdateService] 补丁下载失败，已删除: %1", errorText(error));
        if (manual)
            ToastUtil::show("新版本下载失败: " + errorText(error));
    }
}

} // namespace ondrel
