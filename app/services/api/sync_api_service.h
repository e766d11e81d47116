#pragma once

#include "core/common/json.h"
#include "core/common/task.h"
#include "core/database/entities.h"

/// The synchronisation's own endpoints. A failure is toasted and thrown as `ApiException`.
namespace ondrel::SyncApiService {

Task<Json> fetchHomeBootstrap();
Task<Json> fetchHomeSync(const SyncCursorEntity& cursor);
Task<QJsonArray> fetchOfflineSystemMessages(qint64 minSeqNo);

} // namespace ondrel::SyncApiService
