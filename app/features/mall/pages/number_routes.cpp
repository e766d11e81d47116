#include "features/mall/pages/premium_number_category_page.h"
#include "features/mall/pages/premium_number_detail_page.h"
#include "features/mall/pages/premium_number_search_page.h"
#include "features/mall/routes.h"

namespace ondrel {

namespace {

/// A kind given as a whole number, else none.
std::optional<int> beTypeOf(const RouteRequest& request)
{
    const auto kind = request.query["beType"].optInteger();
    return kind && std::in_range<int>(*kind) ? std::optional(int(*kind)) : std::nullopt;
}

} // namespace

RouteTable numberRoutes()
{
    // The panes and the router differ only in the defaults of an absent name or number.
    return {
        {"/premium_number_search",
         [](const RouteRequest& request) { return new PremiumNumberSearchPage(beTypeOf(request)); }},
        {"/premium_number_category",
         [](const RouteRequest& request) {
             return new PremiumNumberCategoryPage(request.query["name"].text(request.inPane ? "靓号分类" : "靓号"),
                                                  beTypeOf(request));
         }},
        {"/premium_number_detail",
         [](const RouteRequest& request) {
             return new PremiumNumberDetailPage(request.query["number"].text(request.inPane ? "" : "66666"),
                                                request.query["price"].number(), request.query["id"].text(),
                                                beTypeOf(request).value_or(0));
         }},
    };
}

} // namespace ondrel
