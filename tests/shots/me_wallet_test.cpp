/*
 * Shots recharging, bills and invitations. The lists are shown filled from the demo server first,
 * then pushed again with a canned empty answer. Recharging is never carried out: the test stops at
 * the confirm button.
 */
#include "shots/shots.h"

namespace ondrel::test {

TEST_P(Shots, MeRecharge)
{
    launchSignedIn(GetParam());
    server.faults().stall("/wallet/recharge/package/list", 1);
    routerProvider().push("/recharge");
    // Makes sure the page has asked and is being held, so the shot shows it loading.
    WAIT_FOR(server.faults().stalledCount("/wallet/recharge/package/list") == 1);
    shot("me-recharge-loading");
    server.faults().release();
    ASSERT_TRUE(sees("500翎币") && sees("1286.50"));
    shot("me-recharge");
    click("请输入3000-20000的充值金额");
    // 5000 lies within the 3000 to 20000 the field names, so the button takes the amount over.
    type("5000");
    ASSERT_TRUE(sees("确认充值 ¥5000"));
    shot("me-recharge-custom");
    // Price and coins come from the query, so the success page needs no payment before it.
    routerProvider().push("/recharge_success?price=30.5&coins=30");
    ASSERT_TRUE(sees("充值成功") && sees("微信"));
    shot("me-recharge-success");
}

TEST_P(Shots, MeBills)
{
    launchSignedIn(GetParam());
    routerProvider().push("/bill");
    ASSERT_TRUE(sees("转账支出"));
    shot("me-bills");
    server.faults().answer("/wallet/bill/page", QJsonObject{{"records", QJsonArray{}}});
    routerProvider().push("/bill");
    ASSERT_TRUE(sees("暂无账单记录"));
    shot("me-bills-empty");
}

TEST_P(Shots, MeInvitations)
{
    launchSignedIn(GetParam());
    routerProvider().push("/ondrel_invite");
    ASSERT_TRUE(sees("王子涵") && sees("57"));
    shot("me-invitations");
    server.faults().answer("/user/myTeam", QJsonObject{{"records", QJsonArray{}}, {"total", 0}});
    routerProvider().push("/ondrel_invite");
    ASSERT_TRUE(sees("暂无邀请记录"));
    shot("me-invitations-empty");
}

} // namespace ondrel::test
