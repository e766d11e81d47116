#include "services/api/system_config_api_service.h"

#include "core/common/path.h"
#include "core/network/api_client.h"

namespace ondrel::SystemConfigApiService {

Task<QString> getValueByKey(QString key)
{
    const Json reply = co_await orElse(ApiClient::instance().get(Path("/systemConfig/getValueByKey").with("key", key)));
    co_return (reply.isObject() ? reply.first("data", "value") : reply).text();
}

} // namespace ondrel::SystemConfigApiService
