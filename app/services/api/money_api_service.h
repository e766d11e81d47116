#pragma once

#include "core/common/json.h"
#include "core/common/task.h"

/// The wallet's endpoints: bills and recharge packages. A failure is toasted and thrown as `ApiException`.
namespace ondrel::MoneyApiService {

/// One page of the wallet's bills; absent when the reply is none.
Task<Json> pageBills(int pageNo);
/// Those on sale, in their order.
Task<QJsonArray> listRechargePackages();

} // namespace ondrel::MoneyApiService
