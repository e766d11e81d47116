#include "services/api/decoration_api_service.h"

#include "core/network/api_client.h"
#include "services/api/api_shapes.h"

namespace ondrel::DecorationApiService {

using namespace api;

Task<Json> fetchDecorationPage(int type, int vipLevel)
{
    return objectOf(
        ApiClient::instance().get(paged("/decoration/page", 1, 20).with("vipLevel", vipLevel).with("type", type)));
}

Task<QJsonArray> listUserDecorations(QString userId, int type)
{
    return listOf(ApiClient::instance().get(Path("/userDecoration/list").with("userId", userId).with("type", type)));
}

Task<Json> setDecoration(QString userDecorationId)
{
    return objectOf(
        ApiClient::instance().put(Path("/userDecoration/setDecoration").with("userDecorationId", userDecorationId)));
}

Task<Json> setDefault(int type)
{
    return objectOf(ApiClient::instance().put(Path("/userDecoration/setDefault").with("type", type)));
}

Task<Json> purchaseDecoration(QString id, QString payPassword)
{
    const Path path = Path("/goodsOrder/purchase").with("id", id);
    return objectOf(ApiClient::instance().post(payPassword.isEmpty() ? path : path.with("payPassword", payPassword)));
}

} // namespace ondrel::DecorationApiService
