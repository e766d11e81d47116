/*
 * Checks the rules that turn server JSON into what the membership pages show, without a window or
 * a server. One part covers levels: commodities grouped into cards, their privileges, the offline
 * configuration, expiry dates and list indices. The other covers orders: status texts and the rows
 * of the order record. Much of it concerns fields that are missing, empty or of an unexpected
 * type, and pins down what is shown for them.
 */
#include "features/mall/pages/vip_levels.h"
#include "features/mall/pages/vip_orders.h"
#include "support/test.h"

#include <QDateTime>

namespace ondrel::test {
namespace {

using namespace vipLevels;

QJsonObject commodity(const QJsonValue& level, qint64 id, const QString& name, const QString& text, double price)
{
    QJsonObject object{{"id", id}, {"memberName", name}, {"productText", text}, {"listPrice", price}};
    if (!level.isUndefined())
        object["memberLevel"] = level;
    return object;
}

TEST(VipLevels, CommoditiesGroupByLevelInAscendingOrderKeepingTheServersOrderWithin)
{
    // The levels come in as 3, "1", 3 and go out as 1 and 3: the text counts as a number, and
    // commodities 31 and 32 share one level in the order sent.
    const QList<Level> levels = ofCommodities({
        commodity(3, 31, "至尊会员·年", "12个月", 488),
        commodity("1", 11, "VIP会员", "1个月", 10),
        commodity(3, 32, "至尊会员", "1个月", 50.5),
    });
    ASSERT_EQ(levels.size(), 2);
    EXPECT_EQ(levels[0].memberLevel, 1);
    EXPECT_EQ(levels[0].name, "VIP会员");
    EXPECT_EQ(levels[0].bgImage, "assets/images/me/huiyuan/vip_card.png");
    const Level& supreme = levels[1];
    // The first commodity of a level names it.
    EXPECT_EQ(supreme.name, "至尊会员·年");
    EXPECT_EQ(supreme.icon, "assets/json/zhizunvip.json");
    EXPECT_EQ(supreme.desc, "开通会员享受更多权益");
    EXPECT_EQ(supreme.level, "12级");
    ASSERT_EQ(supreme.packages.size(), 2);
    EXPECT_EQ(supreme.packages[0].id, 31);
    EXPECT_EQ(supreme.packages[0].duration, "12个月");
    EXPECT_EQ(supreme.packages[0].price, "488");
    EXPECT_EQ(supreme.packages[1].price, "50.5");
    // The limits that the server leaves out take their defaults.
    EXPECT_EQ(supreme.friendLimit.integer(), 1000);
    EXPECT_EQ(supreme.searchCount.integer(), 10000);
}

TEST(VipLevels, ACommodityWithoutLevelOrFieldsIsALevelZeroCardWithTheVipLooks)
{
    // The first object has neither level, id, name, text nor price, so these fall back to level 0,
    // id 0, VIP会员, one month and price 0.
    const QList<Level> levels =
        ofCommodities({QJsonObject{{"friendLimit", "abc"}}, commodity(2, 21, "SVIP会员", "", 1)});
    ASSERT_EQ(levels.size(), 2);
    const Level& bare = levels[0];
    EXPECT_EQ(bare.memberLevel, 0);
    EXPECT_EQ(bare.name, "VIP会员");
    EXPECT_EQ(bare.icon, "assets/json/vip.json");
    ASSERT_EQ(bare.packages.size(), 1);
    EXPECT_EQ(bare.packages[0].id, 0);
    EXPECT_EQ(bare.packages[0].duration, "1个月");
    EXPECT_EQ(bare.packages[0].price, "0");
    EXPECT_EQ(levels[1].bgImage, "assets/images/me/huiyuan/svip_card.png");
    // The text is there but empty, so it stays empty; the default of one month is for a missing
    // one.
    EXPECT_EQ(levels[1].packages[0].duration, "");

    // A limit that is no number shows its default; the last entry counts the level itself.
    const QList<Privilege> privileges = privilegesOf(&bare);
    ASSERT_EQ(privileges.size(), 12);
    EXPECT_EQ(privileges[9].title + privileges[9].detail, "好友上线1000人");
    EXPECT_EQ(privileges[11].title + privileges[11].detail, "可升级群0个");
    EXPECT_EQ(privilegesOf(nullptr)[8].detail, "10000次");
}

TEST(VipLevels, TheOfflineConfigurationHasThreeLevelsThatCannotBeBought)
{
    // An offline package has no id at all, unlike a server commodity sent without one, whose id
    // becomes 0 and so has a value.
    const QList<Level> levels = offline();
    ASSERT_EQ(levels.size(), 3);
    EXPECT_EQ(levels[2].desc, "会员到期时间：2026-12-30");
    EXPECT_EQ(levels[1].packages[2].price, "33888");
    for (const Level& level : levels)
        for (const Package& package : level.packages)
            EXPECT_FALSE(package.id.has_value());
}

TEST(VipLevels, ExpiryTimesReadAsLocalDates)
{
    // Half an hour before local midnight: west of UTC this instant is already March 8 in UTC, so a
    // date taken in UTC would be a day off there.
    const QDateTime instant(QDate(2025, 3, 7), QTime(23, 30));
    const QString seconds = QString::number(instant.toSecsSinceEpoch());
    // Seconds and milliseconds of one instant must give the same day. Text is cut at a T, so 永久T有效
    // gives 永久, and "0" is shown as it stands instead of as a day in 1970.
    const struct {
        Json value;
        QString shown;
    } cases[] = {
        {Json(), "-"},
        {QJsonValue(""), "-"},
        {QJsonValue(seconds), "2025-03-07"},
        {QJsonValue(instant.toSecsSinceEpoch()), "2025-03-07"},
        {QJsonValue(QString::number(instant.toMSecsSinceEpoch())), "2025-03-07"},
        {QJsonValue("2025-03-07T23:30:00"), "2025-03-07"},
        {QJsonValue("2025-03-07 08:00:00"), "2025-03-07"},
        {QJsonValue("永久T有效"), "永久"},
        {QJsonValue("永久"), "永久"},
        {QJsonValue("0"), "0"},
    };
    for (const auto& [value, shown] : cases)
        EXPECT_EQ(formatExpireTime(value), shown) << value.encode().toStdString();
}

TEST(VipLevels, IndicesAreBroughtInsideAShorterList)
{
    EXPECT_EQ(clampIndex(2, 3), 2);
    EXPECT_EQ(clampIndex(2, 1), 0);
    // An empty list gives 0 as well, though it has no entry there, so a caller must still check
    // for emptiness before indexing.
    EXPECT_EQ(clampIndex(5, 0), 0);
    EXPECT_EQ(clampIndex(-1, 2), 0);
}

TEST(VipOrders, StatusesAndTheirColours)
{
    // Text is read as a number, and null or "abc" as 0, which is shown as waiting for payment;
    // numbers outside 0 to 4 are unknown.
    const struct {
        QJsonValue status;
        const char* text;
        bool paid;
    } cases[] = {
        {0, "待支付", false},     {1, "支付成功", true},   {"1", "支付成功", true},
        {2, "已关闭", false},     {3, "已退款", false},    {"4", "已取消", false},
        {7, "未知状态", false},   {-1, "未知状态", false}, {QJsonValue(), "待支付", false},
        {"abc", "待支付", false},
    };
    for (const auto& [status, text, paid] : cases) {
        const vipOrders::Status shown = vipOrders::statusOf(status);
        EXPECT_EQ(shown.text, text) << Json(status).encode().toStdString();
        EXPECT_EQ(shown.paid, paid) << Json(status).encode().toStdString();
    }
}

TEST(VipOrders, ACardShowsWhatTheOrderHoldsAndLeavesOutWhatItLacks)
{
    const vipOrders::Row paid = vipOrders::rowOf(QJsonObject{{"status", 1},
                                                             {"amount", "30"},
                                                             {"durationMonths", 3},
                                                             {"memberName", "SVIP会员"},
                                                             {"orderNo", "VIP1"},
                                                             {"createTime", "2024-01-02 03:04:05"}},
                                                 0);
    EXPECT_EQ(paid.title, "SVIP会员");
    EXPECT_EQ(paid.status.text, "支付成功");
    EXPECT_EQ(paid.duration, "3 个月");
    EXPECT_EQ(paid.orderNo, "VIP1");
    EXPECT_EQ(paid.amount, "¥30.00");
    EXPECT_EQ(paid.time, "2024-01-02 03:04");

    const vipOrders::Row bare = vipOrders::rowOf(QJsonObject{{"amount", "free"}}, 1);
    EXPECT_EQ(bare.title, "VIP会员");
    EXPECT_EQ(bare.duration, "");
    EXPECT_EQ(bare.orderNo, "-");
    EXPECT_EQ(bare.time, "");
    EXPECT_EQ(bare.amount, "¥0.00");
    // Two orders with the same content and no order number still need different keys; the second
    // argument, 1 against 2, tells them apart.
    EXPECT_NE(bare.key, vipOrders::rowOf(QJsonObject{{"amount", "free"}}, 2).key);
}

} // namespace
} // namespace ondrel::test
