#include "mall/vip_centre.h"

namespace ondrel::test {
namespace {

class OrderRecord : public VipCentre {
protected:
    void openRecord()
    {
        routerProvider().push("/order_record");
        WAIT_FOR(location() == "/order_record");
    }

    /// Drags down from the text.
    static void pull(const QString& from) { drag(find(from).area.center(), {0, 220}); }
};

TEST_F(OrderRecord, OrdersOfEveryStatusShowTheirCards)
{
    devserver::demo::seedMallVip(server);
    launchSignedIn(narrowWindow);
    openRecord();
    ASSERT_TRUE(sees("支付成功"));
    for (const char* status : {"待支付", "已取消", "已关闭"})
        EXPECT_TRUE(isShown(status)) << status;
    // The oldest lies further down.
    const QPoint list = find("订单列表").area.center();
    WAIT_FOR((wheel(list, -3), isShown("已退款")));
    const QList<devserver::MallShop::MemberOrder>& orders = shop().orders;
    // Newest first: the paid one heads the list.
    EXPECT_TRUE(isShown("订单编号：" + orders.last().orderNo));
    EXPECT_GE(findAll("支付方式：余额支付").size(), 3);
}

TEST_F(OrderRecord, NothingOrAFailedFirstLoadShowsTheEmptyState)
{
    launchSignedIn(narrowWindow);
    openRecord();
    ASSERT_TRUE(sees("暂无订单记录"));
    routerProvider().pop();

    server.faults().fail("/memberOrder/userOrders", "订单服务维护中", 500, 1);
    openRecord();
    ASSERT_TRUE(sees("订单服务维护中"));
    ASSERT_TRUE(sees("暂无订单记录"));

    // The empty state is pulled to refresh too.
    devserver::demo::seedMallVip(server);
    pull("暂无订单记录");
    ASSERT_TRUE(sees("支付成功"));
}

TEST_F(OrderRecord, ARefreshSaysHowItEndedAndTheEndSaysNothingOfMore)
{
    devserver::demo::seedMallVip(server);
    launchSignedIn(narrowWindow);
    openRecord();
    ASSERT_TRUE(sees("支付成功"));
    // A pull short of 70 pixels goes back without a request.
    drag(find("支付成功").area.center(), {0, 108});
    settle();
    EXPECT_EQ(server.requestCount("/memberOrder/userOrders"), 1);

    // The whole list is one answer, so a short one is no "nothing more".
    pull("支付成功");
    ASSERT_TRUE(sees("刷新完成"));
    EXPECT_EQ(server.requestCount("/memberOrder/userOrders"), 2);
    EXPECT_FALSE(isShown("没有更多内容"));
    ASSERT_TRUE(seesNo("刷新完成"));

    // A failed refresh says so and keeps the cards.
    server.faults().fail("/memberOrder/userOrders");
    pull("支付成功");
    ASSERT_TRUE(sees("刷新失败"));
    EXPECT_EQ(server.requestCount("/memberOrder/userOrders"), 3);
    EXPECT_TRUE(isShown("支付成功"));
    EXPECT_FALSE(isShown("暂无订单记录"));

    // Nor does the end of the list speak of more.
    const QPoint list = find("订单列表").area.center();
    WAIT_FOR((wheel(list, -5), isShown("已退款")));
    wheel(list, -5);
    settle();
    EXPECT_FALSE(isShown("没有更多数据"));
}

} // namespace
} // namespace ondrel::test
