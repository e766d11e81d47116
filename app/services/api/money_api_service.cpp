#include "services/api/money_api_service.h"

#include "core/network/api_client.h"
#include "services/api/api_shapes.h"

namespace ondrel::MoneyApiService {

using namespace api;

Task<Json> pageBills(int pageNo)
{
    return objectOf(ApiClient::instance().get(paged("/wallet/bill/page", pageNo)));
}

Task<QJsonArray> listRechargePackages()
{
    QList<Json> packages = Json(co_await objectsOf(ApiClient::instance().get("/wallet/recharge/package/list"))).items();
    packages.removeIf([](const Json& package) { return package["status"].text("0") != u"0"; });
    std::ranges::stable_sort(packages, {}, [](const Json& package) { return package["sort"].integer(); });
    QJsonArray sorted;
    for (const Json& package : std::as_const(packages))
        sorted.append(package.value());
    co_return sorted;
}

} // namespace ondrel::MoneyApiService
