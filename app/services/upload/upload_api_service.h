#pragma once

#include "core/common/json.h"
#include "core/common/task.h"
#include "core/network/progress.h"

/// Uploads of local files. Each gives the server's data or throws `ApiException`.
namespace ondrel::UploadApiService {

/// An object with "originUrl" and "thumbUrl".
Task<Json> uploadImage(QString filePath, bool isPermanent = false, Progress onProgress = {});
/// An object with "videoUrl" and "coverUrl".
Task<Json> uploadVideo(QString filePath, Progress onProgress = {});
/// The address as a text, or an object with "originUrl" or "url".
Task<Json> uploadNormalFile(QString filePath, Progress onProgress = {});

/// The address that an image upload answered with, at its top or under "data"; empty when it gave none.
QString uploadedAddress(const Json& answer);

} // namespace ondrel::UploadApiService
