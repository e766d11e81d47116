#include "services/api/premium_number_api_service.h"

#include "core/common/path.h"
#include "core/network/api_client.h"

namespace ondrel::PremiumNumberApiService {

Task<std::optional<Json>> getUserBeautiful(QString userId)
{
    const Json reply = co_await ApiClient::instance().get(
        Path("/user/beautiful/user").segment(userId).with("beType", 0), {.showToast = false});
    if (!reply.isObject())
        co_return std::nullopt;
    co_return reply["data"].isObject() ? reply["data"] : reply;
}

} // namespace ondrel::PremiumNumberApiService
