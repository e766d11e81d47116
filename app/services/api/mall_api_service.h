#pragma once

#include "core/common/json.h"
#include "core/common/task.h"

/// The VIP memberships and the orders for them. A call that is to give an object gives an absent value when the reply
/// is none. A failure is toasted and thrown as `ApiException`.
namespace ondrel::MallApiService {

/// The memberships in effect, each a level to which a group can be upgraded.
Task<QJsonArray> activeMembers();
Task<QJsonArray> findAllCommodities();
Task<Json> purchase(qint64 commodityId, const QString& payPassword);
Task<QJsonArray> userOrders();

} // namespace ondrel::MallApiService
