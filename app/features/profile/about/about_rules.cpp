/*
 * Builds the version text, in which a waiting patch outranks the rest and the beta note needs a
 * patch number: a whitelisted user without one sees the plain version.
 */
#include "features/profile/about/about_rules.h"

namespace ondrel {

QString aboutVersionText(const QString& version, bool patchReady, const std::optional<PatchInfo>& info)
{
    if (patchReady)
        return "发现新版本 (点击重启)";
    QString text = "v" + version;
    // Patch 0 is no patch.
    if (info && info->patchNumber.value_or(0) >= 1) {
        text += ':' + QString::number(*info->patchNumber);
        if (info->whitelisted)
            text += " (Beta 内测)";
    }
    return text;
}

} // namespace ondrel
