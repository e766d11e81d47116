#include "services/update/patch_offer.h"

#include "core/common/signature.h"
#include "core/network/app_env.h"
#include "core/platform/app_paths.h"
#include "core/platform/patch_slots.h"
#include "services/update/patch_bundle.h"

namespace ondrel {

namespace {

std::optional<PatchOffer> onTrack(const Json& versionFile, const char* track)
{
    const QString base = AppEnv::getAppVersionForPlatform();
    const Json entry = versionFile["patches"][track][base];
    if (!entry.isObject())
        return std::nullopt;
    return PatchOffer{base,
                      int(std::clamp<qint64>(entry["number"].integer(), 0, 1 << 30)),
                      entry["fileName"].text(),
                      entry["size"].integer(),
                      entry["sha256"].text().toLower(),
                      QByteArray::fromBase64(entry["signature"].text().toLatin1())};
}

} // namespace

std::optional<PatchOffer> PatchOffer::of(const Json& versionFile, bool beta)
{
    std::optional<PatchOffer> release = onTrack(versionFile, "release");
    if (const std::optional<PatchOffer> early = beta ? onTrack(versionFile, "beta") : std::nullopt;
        early && (!release || early->number > release->number))
        return early;
    return release;
}

QByteArray PatchOffer::signedText() const
{
    return QString("%1:%2:%3").arg(baseVersion).arg(number).arg(sha256).toUtf8();
}

QString PatchOffer::problemWith(const QByteArray& publicKey) const
{
    if (number < 1 || fileName.isEmpty() || fileName != AppPaths::safeFileName(fileName) ||
        !PatchSlots::isSha256(sha256.toLatin1()))
        return "补丁信息有误";
    if (size <= 0 || size > PatchBundle::maxBytes)
        return "补丁大小超出限制";
    if (!verifyEd25519(publicKey, signedText(), signature))
        return "补丁签名无效";
    return {};
}

} // namespace ondrel
