/*
 * Covers the membership centre, its orders and the purchase history. The online test goes as far
 * as the payment keypad and backs out, so nothing is bought. The offline test makes the server
 * refuse the same pages and checks what they show instead.
 */
#include "shots/shots.h"

namespace ondrel::test {

TEST_P(Shots, MallVipCentre)
{
    launchSignedIn(GetParam());
    routerProvider().push("/vip_center");
    ASSERT_TRUE(sees("¥10"));
    shot("mall-vip-centre");
    const QList<Spot> edges = findAll("SVIP会员");
    ASSERT_FALSE(edges.isEmpty());
    // Clicks near the left edge at mid height, not in the centre: an area starting at x = 100 is
    // hit at x = 103.
    clickAt({edges[0].area.left() + 3, edges[0].area.center().y()});
    ASSERT_TRUE(sees("¥20"));
    click("3个月");
    shot("mall-vip-centre-svip");
    click("立即开通");
    ASSERT_TRUE(sees("请输入支付密码"));
    shot("mall-vip-centre-keypad");
    press(Qt::Key_Escape);
    ASSERT_TRUE(seesNo("请输入支付密码"));

    click("订单记录");
    ASSERT_TRUE(sees("支付成功"));
    shot("mall-vip-orders");
}

TEST_P(Shots, MallVipCentreOffline)
{
    // Failing before sign-in also catches a request made while the app starts.
    server.faults().fail("/vip/commodity/list");
    server.faults().fail("/memberOrder/userOrders");
    launchSignedIn(GetParam());
    routerProvider().push("/vip_center");
    ASSERT_TRUE(sees("开通会员享受更多权益"));
    click("立即开通");
    ASSERT_TRUE(sees("当前为离线配置，无法在线购买"));
    shot("mall-vip-centre-offline");
    click("订单记录");
    ASSERT_TRUE(sees("暂无订单记录"));
    shot("mall-vip-orders-empty");
}

TEST_P(Shots, MallPurchaseHistory)
{
    launchSignedIn(GetParam());
    routerProvider().push("/purchase_history");
    ASSERT_TRUE(sees("靓号:  609998"));
    shot("mall-purchase-history");
    click("聊天背景");
    ASSERT_TRUE(sees("繁花点点"));
    shot("mall-purchase-history-goods");
}

} // namespace ondrel::test
