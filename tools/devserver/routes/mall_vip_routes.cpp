/*
 * Sells memberships and lists what was sold. A purchase looks up the commodity, passes the
 * checkout, records an order in the shared shop state and then writes the new level and expiry
 * into the buyer's profile. The order history reads the same list that the purchase appends to.
 * Amounts are kept in whole cents and become decimal only in the JSON answers.
 */
#include "core/common/clock.h"
#include "devserver/checkout.h"
#include "devserver/mall_shop.h"
#include "devserver/pictures.h"

#include <QDateTime>

namespace ondrel::devserver {

namespace {

struct Limits {
    int friends;
    int searches;
    int groupMembers;
};

/// What each level allows, as the commodity list tells it.
Limits limitsOf(int memberLevel)
{
    // Level 1 shares the default with unknown levels, so an unexpected level gets the smallest
    // limits instead of an error.
    switch (memberLevel) {
    case 2: return {2000, 10000, 2000};
    case 3: return {5000, 10000, 3000};
    default: return {1000, 10000, 1000};
    }
}

QJsonObject commodityJson(const MallShop::Commodity& commodity)
{
    const Limits limits = limitsOf(commodity.memberLevel);
    // Dividing as double keeps the fraction: 1990 cents become 19.9, where integer division would
    // give 19.
    return {{"id", commodity.id},
            {"memberLevel", commodity.memberLevel},
            {"memberName", commodity.memberName},
            {"productText", commodity.productText},
            {"listPrice", double(commodity.cents) / 100},
            {"friendLimit", limits.friends},
            {"searchCount", limits.searches},
            {"groupMemberLimit", limits.groupMembers}};
}

QJsonObject orderJson(const MallShop::MemberOrder& order)
{
    return {{"id", order.id},
            {"orderNo", order.orderNo},
            {"status", order.status},
            {"amount", double(order.cents) / 100},
            {"durationMonths", order.months},
            {"memberName", order.memberName},
            {"createTime", QDateTime::fromMSecsSinceEpoch(order.createTime).toString("yyyy-MM-dd HH:mm:ss")}};
}

/// A membership bought on top of one that runs lasts from its end, at the higher of the two levels: a lower level
/// bought while a higher runs only lengthens it.
void extendMembership(QJsonObject& profile, const MallShop::Commodity& commodity)
{
    const qint64 now = nowMs();
    const qint64 expiry = Json(profile.value("vipExpireTime")).time();
    // A lapsed membership counts as level 0, so its old level cannot win the comparison below.
    // Buying level 2 while level 3 runs keeps 3; buying it after level 3 has lapsed gives 2.
    const qint64 running = expiry > now ? Json(profile.value("memberLevel")).integer() : 0;
    // Counting from a past expiry would spend part of the bought months on time already gone.
    const qint64 runsUntil = std::max(expiry, now);
    profile["memberLevel"] = std::max<qint64>(running, commodity.memberLevel);
    profile["vipExpireTime"] =
        QDateTime::fromMSecsSinceEpoch(runsUntil).addMonths(commodity.months).toMSecsSinceEpoch();
}

/// The pictures of the purchase history's sample rows, painted on first request.
Response samplePicture(const QString& name)
{
    // The table holds functions, not images, so only the picture asked for is painted.
    const QHash<QString, std::function<QImage()>> pictures{
        {"pendant.png", [] { return paintEmblem(3, 160); }},
        {"background.png", [] { return paintLandscape(2, {240, 240}); }},
        {"bubble.png", [] { return paintEmblem(6, 160); }},
    };
    const auto found = pictures.find(name);
    if (found == pictures.end())
        return {.status = 404};
    return {.body = encodePicture((*found)()), .contentType = "image/png"};
}

} // namespace

void addMallVipRoutes(Server& server)
{
    // The handlers keep this reference after the function has returned, so the shop must stay at
    // its address as long as they can be called.
    MallShop& shop = server.state<MallShop>();

    server.get("/vip/commodity/list", [&shop](const Request&) {
        QJsonArray list;
        for (const MallShop::Commodity& commodity : std::as_const(shop.commodities))
            list.append(commodityJson(commodity));
        return list;
    });

    // The goods first, then the password and the balance, so that a refusal debits nothing.
    server.post("/vip/commodity/purchase", [&server, &shop](const Request& request) {
        // A request without a usable id searches for -1 and is refused below, provided no
        // commodity carries that id.
        const qint64 id = request.param("commodityId").integer(-1);
        const auto found = std::ranges::find(shop.commodities, id, &MallShop::Commodity::id);
        if (found == shop.commodities.end())
            throw Refusal("会员套餐不存在");
        const MallShop::Commodity commodity = *found;
        // This stands before the order and the profile change, so a refusal thrown here leaves
        // both unwritten.
        checkout(server, request, commodity.cents, BillKind::Membership);
        const qint64 now = nowMs();
        const qint64 orderId = shop.nextId();
        // The id follows the timestamp, so the order number does not rest on the second of
        // purchase alone.
        const MallShop::MemberOrder order{.id = orderId,
                                          .owner = request.userId,
                                          .orderNo = "VIP" +
                                                     QDateTime::fromMSecsSinceEpoch(now).toString("yyyyMMddHHmmss") +
                                                     QString::number(orderId),
                                          .status = 1,
                                          .memberName = commodity.memberName,
                                          .months = commodity.months,
                                          .cents = commodity.cents,
                                          .createTime = now};
        shop.orders.append(order);
        extendMembership(server.accounts().at(request.userId).profile, commodity);
        return orderJson(order);
    });

    // Newest first.
    server.get("/memberOrder/userOrders", [&shop](const Request& request) {
        QJsonArray list;
        // Nothing is sorted here: the order of the answer rests on purchases being appended at the
        // end.
        for (auto order = shop.orders.crbegin(); order != shop.orders.crend(); ++order)
            if (order->owner == request.userId)
                list.append(orderJson(*order));
        return list;
    });

    server.get(
        "/mall/samples/{name}", [](const Request& request) { return samplePicture(request.args.value(0)); },
        Access::Anyone);
}

} // namespace ondrel::devserver
