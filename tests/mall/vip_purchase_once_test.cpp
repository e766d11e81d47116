#include "mall/vip_centre.h"

#include <QTest>

namespace ondrel::test {
namespace {

TEST_F(VipCentre, AnAnswerLostAfterTheChargeIsOneFailedPurchaseThatTheOrderRecordShows)
{
    launchSignedIn(narrowWindow);
    const qint64 before = balance();
    open();
    ASSERT_TRUE(sees("¥10"));
    server.faults().alter("/vip/commodity/purchase", [](const devserver::Request&, devserver::Response answer) {
        answer.breaksOff = true;
        return answer;
    });

    // Both clicks of a double click reach the button; the second starts nothing.
    const Spot buy = find("立即开通");
    const QPoint middle = buy.widget->mapFrom(mainWindow(), buy.area.center());
    QTest::mouseClick(buy.widget, Qt::LeftButton, {}, middle);
    QTest::mouseClick(buy.widget, Qt::LeftButton, {}, middle);
    ASSERT_TRUE(sees("请输入支付密码"));
    // The last digit twice.
    type(QString(password) + password[5]);
    ASSERT_TRUE(sees("开通失败: *"));
    settle();
    EXPECT_EQ(server.requestCount("/vip/commodity/purchase"), 1);
    EXPECT_EQ(balance(), before - 1000);
    EXPECT_EQ(shop().orders.size(), 1);
    EXPECT_EQ(location(), "/vip_center");
    EXPECT_FALSE(loggedLines().join('\n').contains(password));

    // The button takes a purchase again; the record tells what the server did.
    server.faults().clear();
    click("立即开通");
    ASSERT_TRUE(sees("请输入支付密码"));
    press(Qt::Key_Escape);
    ASSERT_TRUE(seesNo("请输入支付密码"));
    click("订单记录");
    ASSERT_TRUE(sees("支付成功"));
    EXPECT_EQ(findAll("支付成功").size(), 1);
    EXPECT_TRUE(isShown("¥10.00"));
    EXPECT_EQ(server.requestCount("/vip/commodity/purchase"), 1);
}

} // namespace
} // namespace ondrel::test
