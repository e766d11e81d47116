#pragma once

#include "core/common/task.h"
#include "core/network/api_exception.h"
#include "core/network/progress.h"

#include <QUrl>

namespace ondrel {

struct DownloadOptions {
    /// A longer answer fails, and so does one that announces more. Unset, it is 64 MiB for `bytes`, and for `toFile`
    /// the length that the answer announces.
    std::optional<qint64> maxBytes;
    /// How long the server may stay silent.
    std::chrono::milliseconds timeout = std::chrono::seconds(30);
    /// How long the whole may take. Unset, it is two minutes for `bytes` and half an hour for `toFile`.
    std::optional<std::chrono::milliseconds> deadline;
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
