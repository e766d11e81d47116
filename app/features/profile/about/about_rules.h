#pragma once

#include <QString>

#include <optional>

namespace ondrel {

/// What the about page asks of the updater each time it draws.
struct PatchInfo {
    /// The patch that runs now; none for the shipped library.
    std::optional<int> patchNumber;
    /// In the beta group of the patch whitelist.
    bool whitelisted = false;
};

/// The value of the "检查新版本" row: the restart offer while a patch waits, else "v2.0.3", ":4" for patch 4 and
/// " (Beta 内测)" for a beta user's patch. Before the query has answered, `info` is none.
QString aboutVersionText(const QString& version, bool patchReady, const std::optional<PatchInfo>& info);

} // namespace ondrel
