/*
 * Maps the paths of the VIP centre, the order record and the purchase history to their pages, for
 * `mallRoutes` to collect.
 */
#include "features/mall/pages/order_record_page.h"
#include "features/mall/pages/purchase_history_page.h"
#include "features/mall/pages/vip_center_page.h"
#include "features/mall/routes.h"

namespace ondrel {

RouteTable vipRoutes()
{
    return {
        {"/vip_center", plainPage<VipCenterPage>},
        {"/order_record", plainPage<OrderRecordPage>},
        // No control opens it.
        {"/purchase_history", plainPage<PurchaseHistoryPage>},
    };
}

} // namespace ondrel
