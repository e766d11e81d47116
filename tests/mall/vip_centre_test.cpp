#include "core/common/session_id_util.h"
#include "features/mall/pages/vip_card_pager.h"
#include "mall/vip_centre.h"
#include "services/account/account_providers.h"
#include "services/account/current_user_notifier.h"
#include "shared/kit/layout.h"
#include "shared/providers/shell_providers.h"

#include <QApplication>
#include <QDateTime>
#include <QWheelEvent>

namespace ondrel::test {
namespace {

using devserver::demo::me;

TEST_F(VipCentre, ASecondCardsPackageIsBoughtOnceAndTheOrderRecordListsIt)
{
    launchSignedIn(narrowWindow);
    const qint64 before = balance();
    open();
    ASSERT_TRUE(sees("¥10"));
    EXPECT_EQ(server.requestCount("/vip/commodity/list"), 1);

    // A tap on the edge of the neighbouring card brings it to the middle, with its own packages.
    const QList<Spot> edges = findAll("SVIP会员");
    ASSERT_EQ(edges.size(), 1);
    clickAt({edges[0].area.left() + 3, edges[0].area.center().y()});
    ASSERT_TRUE(sees("¥20"));
    click("3个月");
    ASSERT_TRUE(sees("¥58"));
    click("立即开通");
    ASSERT_TRUE(sees("请输入支付密码"));
    type(password);
    ASSERT_TRUE(sees("开通成功！已获得 SVIP会员"));
    WAIT_FOR(location() != "/vip_center");

    const QList<devserver::Request> purchases = server.requests("/vip/commodity/purchase");
    ASSERT_EQ(purchases.size(), 1);
    EXPECT_EQ(purchases[0].query["commodityId"].integer(), commodityId(2, "3个月"));
    EXPECT_EQ(purchases[0].query["payPassword"].text(), password);
    EXPECT_TRUE(purchases[0].rawBody.isEmpty());
    EXPECT_EQ(balance(), before - 5800);
    EXPECT_FALSE(loggedLines().join('\n').contains(password));
    // The reload brings the new level to the rest of the client.
    WAIT_FOR(rawUserProfileProvider().get()["memberLevel"].integer() == 2);

    // Opened again, the levels show at once from memory while they load anew.
    server.faults().stall("/vip/commodity/list", 1);
    open();
    ASSERT_TRUE(sees("¥10"));
    server.faults().release();
    click("订单记录");
    ASSERT_TRUE(sees("支付成功"));
    EXPECT_TRUE(isShown("SVIP会员"));
    EXPECT_TRUE(isShown("购买时长：3 个月"));
    EXPECT_TRUE(isShown("支付方式：余额支付"));
    EXPECT_TRUE(isShown("¥58.00"));
    EXPECT_EQ(findAll("支付成功").size(), 1);
}

TEST_F(VipCentre, APurchaseGoesOnAfterItsPageHasClosed)
{
    launchSignedIn(narrowWindow);
    open();
    ASSERT_TRUE(sees("¥10"));
    server.faults().stall("/vip/commodity/purchase", 1);
    click("立即开通");
    ASSERT_TRUE(sees("请输入支付密码"));
    type(password);
    WAIT_FOR(server.faults().stalledCount("/vip/commodity/purchase") == 1);
    routerProvider().pop();
    ASSERT_TRUE(seesNo("立即开通"));
    const QString before = location();
    server.faults().release();
    // Paid: the toast and the new level come all the same, and nothing else is closed.
    ASSERT_TRUE(sees("开通成功！已获得 VIP会员"));
    WAIT_FOR(rawUserProfileProvider().get()["memberLevel"].integer() == 1);
    settle();
    EXPECT_EQ(location(), before);
}

TEST_F(VipCentre, WithoutTheServiceOnAFirstVisitTheOfflineLevelsCannotBeBought)
{
    // The own level is SVIP, until a second in March.
    const QDateTime expiry(QDate(2031, 3, 7), QTime(12, 0));
    server.accounts().at(me).profile["memberLevel"] = 2;
    server.accounts().at(me).profile["vipExpireTime"] = expiry.toSecsSinceEpoch();
    server.faults().fail("/vip/commodity/list");
    launchSignedIn(narrowWindow);
    open();
    ASSERT_TRUE(sees("开通会员享受更多权益"));
    EXPECT_TRUE(isShown("¥888"));

    // The cards turn by a drag of the mouse; the SVIP card tells the own expiry.
    drag(find("VIP会员").area.center(), {-220, 0});
    ASSERT_TRUE(sees("¥2888"));
    EXPECT_TRUE(isShown("会员到期时间：2031-03-07"));
    EXPECT_TRUE(isShown("好友上线"));
    EXPECT_TRUE(isShown("2000人"));
    drag(find("SVIP会员").area.center(), {-220, 0});
    ASSERT_TRUE(sees("¥6888"));
    EXPECT_TRUE(isShown("会员到期时间：2026-12-30"));

    click("立即开通");
    ASSERT_TRUE(sees("当前为离线配置，无法在线购买"));
    // The link opens the agreement and leaves the tick as it was.
    click("《支付协议》");
    ASSERT_TRUE(sees("一、会员权益"));
    EXPECT_EQ(server.lastRequest("/systemConfig/getValueByKey").query["key"].text(), "MEMBER_SERVICE_AGREEMENT");
    routerProvider().pop();
    WAIT_FOR(location() == "/vip_center");
    click("立即开通");
    ASSERT_TRUE(sees("当前为离线配置，无法在线购买"));
    // Without the tick nothing else is looked at. The row's middle is the link, so the tap goes to its words.
    const QRect link = find("《支付协议》").area;
    clickAt({link.left() - 30, link.center().y()});
    click("立即开通");
    ASSERT_TRUE(sees("请先同意支付协议"));
    EXPECT_EQ(server.requestCount("/vip/commodity/purchase"), 0);
}

TEST_F(VipCentre, ALowerLevelBoughtWhileAHigherRunsOnlyLengthensIt)
{
    QJsonObject& profile = server.accounts().at(me).profile;
    const QDateTime expiry(QDate(2031, 3, 7), QTime(12, 0));
    profile["memberLevel"] = 2;
    profile["vipExpireTime"] = expiry.toMSecsSinceEpoch();
    launchSignedIn(narrowWindow);
    const auto buyVip = [this] {
        open();
        ASSERT_TRUE(sees("¥10"));
        click("立即开通");
        ASSERT_TRUE(sees("请输入支付密码"));
        type(password);
        ASSERT_TRUE(sees("开通成功！已获得 VIP会员"));
        WAIT_FOR(location() != "/vip_center");
    };
    buyVip();
    EXPECT_EQ(profile["memberLevel"].toInt(), 2);
    EXPECT_EQ(qint64(profile["vipExpireTime"].toDouble()), expiry.addMonths(1).toMSecsSinceEpoch());

    // Once the higher one has run out, the level bought is the level held.
    profile["memberLevel"] = 3;
    profile["vipExpireTime"] = QDateTime::currentDateTime().addDays(-1).toMSecsSinceEpoch();
    buyVip();
    EXPECT_EQ(profile["memberLevel"].toInt(), 1);
    EXPECT_GT(qint64(profile["vipExpireTime"].toDouble()), QDateTime::currentMSecsSinceEpoch());
}

TEST_F(VipCentre, TheAgreementRowTogglesAnywhereAndASidewaysSwipeTurnsOneCard)
{
    launchSignedIn(narrowWindow);
    open();
    ASSERT_TRUE(sees("¥10"));
    // Beside the link, the row is still the tick's.
    const QRect link = find("《支付协议》").area;
    clickAt({link.right() + 40, link.center().y()});
    click("立即开通");
    ASSERT_TRUE(sees("请先同意支付协议"));
    EXPECT_FALSE(isShown("请输入支付密码"));

    // A touchpad's swipe comes in many small turns: it turns one card, however long it goes on.
    VipCardPager* pager = descendantsOf<VipCardPager>(mainWindow()).value(0);
    ASSERT_TRUE(pager);
    const auto swipe = [pager](QPoint turn) {
        const QPointF at = QRectF(pager->rect()).center();
        QWheelEvent event(at, pager->mapToGlobal(at), turn, turn, {}, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(pager, &event);
    };
    for (int step = 0; step < 6; ++step)
        swipe({-40, 0});
    ASSERT_TRUE(sees("¥20"));
    settle();
    EXPECT_EQ(pager->current.get(), 1);
    // An upright turn is the page's.
    swipe({0, -240});
    settle();
    EXPECT_EQ(pager->current.get(), 1);
}

TEST_F(VipCentre, RefusalsKeepThePageAndNeverShowTheDigits)
{
    launchSignedIn(narrowWindow);
    const qint64 before = balance();
    open();
    ASSERT_TRUE(sees("¥10"));
    click("立即开通");
    ASSERT_TRUE(sees("请输入支付密码"));
    type("135790");
    ASSERT_TRUE(sees("开通失败: 支付密码错误"));
    EXPECT_EQ(location(), "/vip_center");
    EXPECT_EQ(balance(), before);
    EXPECT_TRUE(shop().orders.isEmpty());
    EXPECT_FALSE(loggedLines().join('\n').contains("135790"));

    // Too little money is the server's word too.
    wallets().change(server, me, 500 - balance());
    click("立即开通");
    ASSERT_TRUE(sees("请输入支付密码"));
    type(password);
    ASSERT_TRUE(sees("开通失败: 余额不足"));
    EXPECT_EQ(balance(), 500);

    // The text "1" is no pay password: the prompt to set one comes instead of the keypad.
    server.accounts().at(me).profile["hasPayPassword"] = "1";
    await(CurrentUserNotifier::instance().refreshSelfInfo());
    click("立即开通");
    ASSERT_TRUE(sees("未设置支付密码"));
    EXPECT_FALSE(isShown("请输入支付密码"));
    EXPECT_EQ(server.requestCount("/vip/commodity/purchase"), 2);
}

TEST_F(VipCentre, CustomerServiceOpensTheChatWithAccountOne)
{
    launchSignedIn(wideWindow);
    open();
    ASSERT_TRUE(sees("¥10"));
    click("客服");
    WAIT_FOR(currentTabProvider().get() == 0 &&
             selectedSessionIdProvider().get() == resolveSessionId("1", QString::number(me)));

    resizeWindow(narrowWindow);
    settle();
    routerProvider().go("/");
    open();
    click("客服");
    WAIT_FOR(location() == "/chat");
}

} // namespace
} // namespace ondrel::test
