#pragma once

#include "core/common/json.h"
#include "core/common/path.h"
#include "core/common/task.h"
#include "core/network/progress.h"

class QUrl;

namespace ondrel {

/// What the download host's version file says of the newest release.
struct Release {
    static Release fromJson(const Json& file);

    QString version;
    QString notes;
    QString fileName;
    QString sha256;
};

/// What the update needs of the download host and of the running program. The check and the restart, which show
/// something, are in shared/update.
namespace UpdateService {

/// The code patch that runs now, as the program said at start; none for the shipped library.
std::optional<int> patchNumber();
void setRunningPatch(int number);

/// Whether the signed-in user is in the beta group of the download host's whitelist. False on any failure.
Task<bool> isCurrentUserWhitelisted(const QObject* owner);

/// An address on ONDREL_DOWNLOAD_URL; throws when it is unset.
QUrl onDownloadHost(const Path& path);

/// The path of the installer, once its SHA-256 has proved right. One that fails the check is removed.
Task<QString> downloadInstaller(const QObject* owner, Release release, Progress onProgress);

} // namespace UpdateService

} // namespace ondrel
