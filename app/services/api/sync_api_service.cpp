#include "services/api/sync_api_service.h"

#include "core/network/api_client.h"
#include "services/api/api_shapes.h"

namespace ondrel::SyncApiService {

Task<Json> fetchHomeBootstrap()
{
    return ApiClient::instance().get("/home/bootstrap", {.expect = Expect::Object});
}

Task<Json> fetchHomeSync(const SyncCursorEntity& cursor)
{
    const Path path = Path("/home/sync")
                          .with("sessionSinceTime", cursor.sessionSinceTime)
                          .with("friendSinceTime", cursor.friendSinceTime)
                          .with("blacklistSinceTime", cursor.blacklistSinceTime)
                          .with("groupSinceVersion", cursor.groupSinceVersion)
                          .with("eventSinceTime", cursor.eventSinceTime);
    return ApiClient::instance().get(path, {.expect = Expect::Object});
}

Task<QJsonArray> fetchOfflineSystemMessages(qint64 minSeqNo)
{
    return api::listOf(
        ApiClient::instance().get(Path("/message/system/loadOfflineMessage").with("minSeqNo", minSeqNo)));
}

} // namespace ondrel::SyncApiService
