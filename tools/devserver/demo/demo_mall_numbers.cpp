#include "devserver/demo/demo.h"
#include "devserver/mall_shop.h"

namespace ondrel::devserver::demo {

namespace {

struct OnSale {
    const char* mark;
    qint64 cents;
};

void offer(MallShop& shop, int beType, const QString& group, std::initializer_list<OnSale> numbers)
{
    for (const OnSale& number : numbers)
        shop.numbers.append(
            {.id = shop.nextId(), .beType = beType, .group = group, .mark = number.mark, .cents = number.cents});
}

} // namespace

void seedMallNumbers(Server& server)
{
    MallShop& shop = server.state<MallShop>();
    // Whole yuan, as the grids show them.
    offer(shop, 0, "精选靓号",
          {{"888888", 88800}, {"666666", 66600}, {"168168", 16800}, {"520520", 5200}, {"8899", 8800}, {"1688", 6600}});
    // More than the 40 that a page holds.
    for (int index = 1; index <= 45; ++index)
        shop.numbers.append({.id = shop.nextId(),
                             .beType = 0,
                             .group = "连号专区",
                             .mark = QString("7%1").arg(index, 4, 10, QChar('0')),
                             .cents = 2000 + index * 100});
    // A title that would change a route's query if it were not encoded.
    offer(shop, 0, "a&id=9", {{"99899", 9900}, {"9988", 5500}});
    offer(shop, 1, "群组精选", {{"88000", 38800}, {"66000", 26600}, {"12345", 9900}});
    offer(shop, 1, "吉祥群号", {{"168000", 16800}, {"518000", 51800}});
    offer(shop, 2, "会议精选", {{"800800", 18800}, {"900900", 9900}});
}

} // namespace ondrel::devserver::demo
