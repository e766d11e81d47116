/*
 * Maps the two forwarding paths to functions that build their pages from a RouteRequest. Each page
 * is created anew per request, from the request's extra data and, for the selector, its query.
 */
#include "features/message/forward/routes.h"

#include "features/message/forward/chat_history_detail_page.h"
#include "features/message/forward/forward_selector_page.h"

namespace ondrel {

namespace {

QWidget* forwardSelector(const RouteRequest& route)
{
    ForwardRequest request =
        route.extra.as<ForwardRequest>().value_or(ForwardRequest{.forwardType = ForwardType::single});
    // A card in the query replaces any card that came with the extra request; the rest of that
    // request is kept.
    if (const auto userId = route.query["cardUserId"].optText())
        request.card = {*userId, route.query["cardUserName"].optText(), route.query["cardUserAvatar"].optText()};
    return new ForwardSelectorPage(std::move(request));
}

QWidget* historyDetail(const RouteRequest& route)
{
    const Json record = route.extra.json();
    return new ChatHistoryDetailPage(record["title"].text(), record["list"].items());
}

} // namespace

RouteTable forwardRoutes()
{
    return {{"/forward_selector", forwardSelector}, {"/chat_history_detail", historyDetail}};
}

} // namespace ondrel
