#include "features/mall/pages/my_goods_detail_page.h"
#include "features/mall/pages/my_goods_page.h"
#include "features/mall/pages/my_premium_number_page.h"
#include "features/mall/routes.h"

namespace ondrel {

RouteTable ownedRoutes()
{
    return {
        // The menu of what the user owns, the decorations of one kind, and the premium numbers.
        {"/my_goods", plainPage<MyGoodsPage>},
        {"/my_goods_detail",
         [](const RouteRequest& request) { return new MyGoodsDetailPage(request.query["title"].text("详情")); }},
        {"/my_premium_numbers", plainPage<MyPremiumNumberPage>},
    };
}

} // namespace ondrel
