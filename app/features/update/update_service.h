#pragma once

#include "core/common/json.h"
#include "core/common/task.h"
#include "core/network/progress.h"

class QWidget;

namespace ondrel {

/// What the download host's version file says of the newest release.
struct Release {
    static Release fromJson(const Json& file);

    QString version;
    QString notes;
    QString fileName;
    QString sha256;
};

namespace UpdateService {

/// Opens the update dialog when there is a newer release. Only a `manual` check also tells the other outcomes.
Task<> checkUpdate(QWidget* context, bool manual);

/// The path of the installer, once its SHA-256 has proved right. One that fails the check is removed.
Task<QString> downloadInstaller(const QObject* owner, Release release, Progress onProgress);

} // namespace UpdateService

} // namespace ondrel
