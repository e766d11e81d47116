#include "services/api/mall_api_service.h"

#include "core/network/api_client.h"
#include "services/api/api_shapes.h"

namespace ondrel::MallApiService {

using namespace api;

Task<QJsonArray> activeMembers()
{
    return objectsOf(ApiClient::instance().get("/vip/commodity/active"));
}

Task<QJsonArray> findAllCommodities()
{
    return objectsOf(ApiClient::instance().get("/vip/commodity/list"));
}

Task<Json> purchase(qint64 commodityId, const QString& payPassword)
{
    const Path path = Path("/vip/commodity/purchase").with("commodityId", commodityId);
    return objectOf(ApiClient::instance().post(payPassword.isEmpty() ? path : path.with("payPassword", payPassword)));
}

Task<QJsonArray> userOrders()
{
    return objectsOf(ApiClient::instance().get("/memberOrder/userOrders"));
}

} // namespace ondrel::MallApiService
