/*
 * Fills the shop with nine membership products, three levels at three lengths each, and then with
 * five orders of `me`. Both parts read the same local table, so the name, length and price of an
 * order match a product on sale.
 */
#include "core/common/clock.h"
#include "devserver/demo/demo.h"
#include "devserver/mall_shop.h"

namespace ondrel::devserver::demo {

void seedMallVip(Server& server)
{
    MallShop& shop = server.state<MallShop>();
    struct Offer {
        int level;
        const char* name;
        int months;
        const char* text;
        qint64 cents;
    };
    constexpr Offer offers[] = {
        {1, "VIP会员", 1, "1个月", 1000},  {1, "VIP会员", 3, "3个月", 2800},   {1, "VIP会员", 12, "12个月", 9800},
        {2, "SVIP会员", 1, "1个月", 2000}, {2, "SVIP会员", 3, "3个月", 5800},  {2, "SVIP会员", 12, "12个月", 19800},
        {3, "至尊会员", 1, "1个月", 5000}, {3, "至尊会员", 3, "3个月", 13800}, {3, "至尊会员", 12, "12个月", 48800},
    };
    for (const Offer& offer : offers)
        shop.commodities.append({.id = shop.nextId(),
                                 .memberLevel = offer.level,
                                 .memberName = offer.name,
                                 .productText = offer.text,
                                 .months = offer.months,
                                 .cents = offer.cents});

    // One order of every status, the oldest first.
    const qint64 now = nowMs();
    // Counts down to 1, which puts the orders 45, 36, 27, 18 and 9 days back. The qint64 in the
    // sum matters: 45 days are 3'888'000'000 ms, more than a 32-bit int holds.
    int age = 5;
    for (const int status : {3, 2, 4, 0, 1}) {
        // Spreads the orders over the table: status 3 gives 12 % 9 = 3, the one-month offer of
        // level 2, and status 4 gives 16 % 9 = 7.
        const Offer& offer = offers[(status * 4) % std::size(offers)];
        const qint64 id = shop.nextId();
        shop.orders.append({.id = id,
                            .owner = me,
                            .orderNo = "VIP20250" + QString::number(1000 + id),
                            .status = status,
                            .memberName = offer.name,
                            .months = offer.months,
                            .cents = offer.cents,
                            .createTime = now - qint64(age--) * 9 * 24 * 3600 * 1000});
    }
}

} // namespace ondrel::devserver::demo
