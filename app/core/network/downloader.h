#pragma once

#include "core/common/task.h"
#include "core/network/api_exception.h"
#include "core/network/progress.h"

#include <QUrl>

namespace ondrel {

struct DownloadOptions {
    /// A longer answer fails. Unset, it is 64 MiB for `bytes` and unlimited for `toFile`.
    std::optional<qint64> maxBytes;
    /// How long the server may stay silent.
    std::chrono::milliseconds timeout = std::chrono::seconds(30);
    Progress onProgress;
};

/// Fetches http and https addresses of anybody, never with a token. A failure is an `ApiException` whose code is the
/// HTTP status when there was one; nothing is shown as a toast.
///
/// A download is aborted when its `owner` ends or has its tasks cancelled (`TaskScope::cancel`); null means no owner.
namespace Downloader {

Task<QByteArray> bytes(const QObject* owner, QUrl url, DownloadOptions options = {});

/// Makes the folder if need be. The file appears under its name only once it is whole.
Task<> toFile(const QObject* owner, QUrl url, QString filePath, DownloadOptions options = {});

} // namespace Downloader

} // namespace ondrel
