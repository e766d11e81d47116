/*
 * Drives the membership page in the app's own window against the devserver, from picking a package
 * to paying and what follows a success, a lost answer, a refusal or an empty list. The fixture
 * prepares the account before the app signs in; the tests then open the page, and several go
 * through startBuying to reach the keypad. Outcomes are checked on the screen, in the requests and
 * balance the server holds, and in the log, where the typed digits must not appear.
 */
#include "core/common/session_id_util.h"
#include "devserver/security.h"
#include "devserver/wallets.h"
#include "features/meeting/pages/meeting_member_page.h"
#include "services/account/account_providers.h"
#include "services/account/current_user_notifier.h"
#include "shared/kit/surface.h"
#include "shared/providers/shell_providers.h"
#include "support/app_test.h"

#include <QRegularExpression>
#include <QTest>

namespace ondrel::test {
namespace {

using devserver::demo::me;

/// The membership page of `me`, who has no membership yet, can pay and has ¥1000.
class MeetingMembership : public AppTest {
protected:
    static constexpr char password[] = "246810";
    static constexpr char purchasePath[] = "/memberOrder/purchaseVip";

    MeetingMembership()
    {
        // The password is needed in two places: the server checks payments against this one, while
        // the profile flag below decides whether the app shows the keypad or asks for a password
        // to be set.
        server.state<devserver::Security>().setPayPassword(me, password);
        server.accounts().at(me).profile["hasPayPassword"] = true;
        // Amounts are in hundredths of a yuan: 100'000 is ¥1000, and the ¥199 package costs 19900.
        wallets().change(server, me, 100'000);
    }

    void open()
    {
        routerProvider().push("/ondrel_meeting_member");
        WAIT_FOR(location() == "/ondrel_meeting_member");
    }

    /// Picks the 500-person package, ticks the agreement at the far end of its row and opens the keypad.
    void startBuying()
    {
        ASSERT_TRUE(sees("500人·标准版"));
        click("500人·标准版");
        const Spot agreement = find("同意会员服务协议");
        // Eight pixels in from the right edge, so the whole row has to take the click and not just
        // its tick box.
        clickAt({agreement.area.right() - 8, agreement.area.center().y()});
        ASSERT_TRUE(page()->isAgreed());
        click("立即购买");
        ASSERT_TRUE(sees("请输入支付密码"));
        // Busy only once the digits are given.
        EXPECT_FALSE(page()->isPurchasing());
    }

    // Null when no such page is in the window, so callers that use the result need the page open.
    static OndrelMeetingMemberPage* page() { return descendantsOf<OndrelMeetingMemberPage>(mainWindow()).value(0); }

    qint64 balance() { return wallets().balanceOf(me); }
    devserver::Wallets& wallets() { return server.state<devserver::Wallets>(); }
};

TEST_F(MeetingMembership, APackageBoughtWithThePayPasswordShowsOnTheCard)
{
    launchSignedIn(narrowWindow);
    open();
    ASSERT_TRUE(sees("300人·基础版"));
    EXPECT_TRUE(isShown("1000人·旗舰版"));
    EXPECT_TRUE(isShown("开通会员享更多权益"));
    EXPECT_TRUE(isShown("精准圈层深度赋能，解锁高阶交流与专属商机"));
    EXPECT_TRUE(isShown("¥199"));

    // Without the tick nothing is asked.
    click("立即购买");
    ASSERT_TRUE(sees("请先同意会员服务协议"));
    const qint64 before = balance();
    startBuying();
    EXPECT_TRUE(isShown("¥199"));
    type(password);
    ASSERT_TRUE(sees("购买成功"));
    // The star stands for any text, as the date depends on the day the test runs.
    ASSERT_TRUE(sees("到期时间：* (限500人)"));
    EXPECT_EQ(location(), "/ondrel_meeting_member");

    const QList<devserver::Request> purchases = server.requests(purchasePath);
    ASSERT_EQ(purchases.size(), 1);
    // Package id and password travel as text in the query, and the body stays empty.
    EXPECT_EQ(purchases[0].query.object(), QJsonObject({{"meetingVip", "7"}, {"payPassword", password}}));
    EXPECT_TRUE(purchases[0].rawBody.isEmpty());
    EXPECT_EQ(balance(), before - 19900);
    EXPECT_EQ(rawUserProfileProvider().get()["maxMeetingCount"].integer(), 500);
    EXPECT_FALSE(loggedLines().join('\n').contains(password));
}

TEST_F(MeetingMembership, ADoubleClickAndALostAnswerAfterTheChargeAreOneFailedPurchase)
{
    launchSignedIn(narrowWindow);
    const qint64 before = balance();
    open();
    ASSERT_TRUE(sees("500人·标准版"));
    click("500人·标准版");
    click("我已阅读并同意");
    // Breaks off the answer after the request has been handled, so the server has charged while
    // the app sees a failed call.
    server.faults().alter(purchasePath, [](const devserver::Request&, devserver::Response answer) {
        answer.breaksOff = true;
        return answer;
    });

    // Both clicks of a double click reach the button; the second starts nothing.
    const Spot buy = find("立即购买");
    // find() gives the area in window coordinates, but mouseClick expects those of the widget
    // itself.
    const QPoint middle = buy.widget->mapFrom(mainWindow(), buy.area.center());
    QTest::mouseClick(buy.widget, Qt::LeftButton, {}, middle);
    QTest::mouseClick(buy.widget, Qt::LeftButton, {}, middle);
    ASSERT_TRUE(sees("请输入支付密码"));
    // The last digit twice.
    type(QString(password) + password[5]);
    ASSERT_TRUE(sees("购买失败: *"));
    // Gives a second request time to arrive, without which the count of one would prove little.
    settle();
    EXPECT_EQ(server.requestCount(purchasePath), 1);
    // The money is gone although the app reports a failure, and the card shows no membership.
    EXPECT_EQ(balance(), before - 19900);
    EXPECT_FALSE(isShown("到期时间：*"));
    EXPECT_FALSE(loggedLines().join('\n').contains(password));
    EXPECT_EQ(loggedLines().filter(QRegularExpression("^====== \\[_onPurchase\\] ERROR: .+ ======$")).size(), 1);

    // The button takes a purchase again.
    server.faults().clear();
    click("立即购买");
    ASSERT_TRUE(sees("请输入支付密码"));
    // Escape leaves the keypad without paying, so the request count stays at one.
    press(Qt::Key_Escape);
    ASSERT_TRUE(seesNo("请输入支付密码"));
    EXPECT_EQ(server.requestCount(purchasePath), 1);
}

TEST_F(MeetingMembership, APurchaseTheServerHasTakenEndsThoughThePageHasClosed)
{
    launchSignedIn(narrowWindow);
    open();
    startBuying();
    server.faults().stall(purchasePath);
    type(password);
    // The page may close only once the request has reached the server; otherwise the test would
    // not cover a purchase under way.
    WAIT_FOR(server.faults().stalledCount(purchasePath) == 1);
    EXPECT_TRUE(page()->isPurchasing());
    routerProvider().pop();
    WAIT_FOR(location() != "/ondrel_meeting_member");
    server.faults().release();
    // The page is gone by now, so the toast and the refreshed profile cannot depend on it being
    // there.
    ASSERT_TRUE(sees("购买成功"));
    WAIT_FOR(rawUserProfileProvider().get()["maxMeetingCount"].integer() == 500);
}

TEST_F(MeetingMembership, RefusalsNeverShowTheDigits)
{
    launchSignedIn(narrowWindow);
    open();
    startBuying();
    type("135790");
    ASSERT_TRUE(sees("购买失败: 支付密码错误"));
    EXPECT_TRUE(isShown("开通会员享更多权益"));
    EXPECT_FALSE(loggedLines().join('\n').contains("135790"));

    // Without a pay password the prompt to set one comes instead of the keypad.
    server.accounts().at(me).profile["hasPayPassword"] = false;
    // The app works from its own copy of the profile and learns of the changed flag only through
    // this refresh.
    await(CurrentUserNotifier::instance().refreshSelfInfo());
    click("立即购买");
    ASSERT_TRUE(sees("未设置支付密码"));
    EXPECT_FALSE(isShown("请输入支付密码"));
    // The one request is the attempt with wrong digits; the prompt has sent none.
    EXPECT_EQ(server.requestCount(purchasePath), 1);
}

TEST_F(MeetingMembership, NoPackagesAndCustomerService)
{
    // Set before the launch, so that the first loading of the list already fails. The page shows
    // this like an empty list.
    server.faults().fail("/meeting/vip/list");
    launchSignedIn(wideWindow);
    open();
    ASSERT_TRUE(sees("暂无可用会议会员套餐"));
    // The empty list's picture above its text, below the card, which stays.
    const Spot empty = find("暂无可用会议会员套餐");
    const auto* picture = empty.widget->parentWidget()->findChild<AssetImage*>();
    ASSERT_TRUE(picture && picture->isVisible());
    EXPECT_LT(picture->mapTo(mainWindow(), QPoint()).y(), empty.area.top());
    EXPECT_TRUE(isShown("开通会员享更多权益"));
    click("立即购买");
    ASSERT_TRUE(sees("请先同意会员服务协议"));
    click("我已阅读并同意");
    click("立即购买");
    // Waits before checking that something is absent: even with the tick, no keypad may open when
    // there is no package to buy.
    settle();
    EXPECT_FALSE(isShown("请输入支付密码"));

    click("客服");
    WAIT_FOR(currentTabProvider().get() == 0 &&
             selectedSessionIdProvider().get() == resolveSessionId("1", QString::number(me)));
}

} // namespace
} // namespace ondrel::test
