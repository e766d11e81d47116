/*
 * Buys numbers through the detail page and checks the outcome on both sides: the toast, the route
 * and the profile in the app, the balance, owner and request counts on the server. The purchases
 * follow one path: tick the rules, press buy, type the digits. Several tests disturb that path,
 * with wrong digits, a closed page, double clicks or a lost answer, to show that money leaves the
 * account once at most. The last test needs no window and compares the demonstration's own data.
 */
#include "devserver/world/world.h"
#include "mall/numbers_fixture.h"
#include "services/account/account_providers.h"
#include "support/devserver.h"

#include <QTest>

namespace ondrel::test {
namespace {

using devserver::Request;
using devserver::Response;

class NumberDetail : public NumberShop {
protected:
    void tickTheRules()
    {
        click("我已阅读并同意");
        // Lets the tick take effect before the buy button is pressed.
        settle();
    }

    /// Both clicks land where the first did, whatever opens in between.
    static void doubleClick(const QString& text)
    {
        // The place is worked out once, before anything can open over the text.
        const QPoint place = find(text).area.center();
        hover(place);
        QTest::mouseDClick(mainWindow()->windowHandle(), Qt::LeftButton, {}, place);
    }
};

TEST_F(NumberDetail, ATickAPasswordAndTheRightDigitsBuyTheNumber)
{
    // Has to be set before the detail opens, because openDetail copies the price into the route.
    numberOf("888888").cents = 88'890;
    launchSignedIn(narrowWindow);
    openDetail("888888");
    // The price is confirmed as it is, cents and all.
    ASSERT_TRUE(sees("价格: ¥888.90"));
    click("立即购买");
    ASSERT_TRUE(sees("请先勾选并同意《靓号规则》"));
    EXPECT_FALSE(isShown("请输入支付密码"));

    tickTheRules();
    click("立即购买");
    ASSERT_TRUE(sees("请输入支付密码"));
    EXPECT_TRUE(isShown("¥888.90"));
    // No button confirms the digits: the sixth one sends them.
    type("111111");
    ASSERT_TRUE(sees("购买靓号失败: 支付密码错误"));
    // A refused password costs nothing and leaves the page open for another try.
    EXPECT_EQ(balance(), 100'000);
    EXPECT_EQ(location(), "/premium_number_detail");

    // The tick stays, so the next try goes straight to the keypad.
    const qsizetype loginsBefore = server.sockets().received(SocketCommand::Login).size();
    click("立即购买");
    ASSERT_TRUE(sees("请输入支付密码"));
    type(payPassword);
    ASSERT_TRUE(sees("支付成功！已为您成功开通靓号 888888"));
    WAIT_FOR(location() != "/premium_number_detail");
    const Request sent = server.lastRequest("/goodsOrder/purchase/user");
    // The request names the number by its id, not by the digits that the user sees.
    EXPECT_EQ(sent.query["beautifulId"].integer(), numberOf("888888").id);
    EXPECT_FALSE(sent.body.isPresent());
    // In cents: 100'000 - 88'890 leaves 11'110, which is ¥111.10.
    EXPECT_EQ(balance(), 100'000 - 88'890);
    EXPECT_EQ(numberOf("888888").owner, me);
    // The profile is loaded anew over a new connection, and shows the number in place of the ID.
    WAIT_FOR(server.sockets().received(SocketCommand::Login).size() > loginsBefore);
    // The provider can be empty while the profile is loading, so it is checked before it is read.
    WAIT_FOR(currentUserProvider().get() && currentUserProvider().get()->beautifulMark == "888888");
    // Neither the wrong digits nor the right ones may reach the log.
    EXPECT_THAT(loggedLines().filter("111111"), testing::IsEmpty());
    EXPECT_THAT(loggedLines().filter(payPassword), testing::IsEmpty());
}

TEST_F(NumberDetail, WithoutAPayPasswordItOnlyAsksToSetOne)
{
    // The fixture gives a pay password to `me` alone, so this account has none.
    launchSignedIn(narrowWindow, devserver::demo::su);
    openDetail("1688");
    tickTheRules();
    click("立即购买");
    ASSERT_TRUE(sees("未设置支付密码"));
    EXPECT_FALSE(isShown("请输入支付密码"));
    click("稍后再说");
    ASSERT_TRUE(seesNo("未设置支付密码"));
    EXPECT_EQ(server.requestCount("/goodsOrder/purchase/user"), 0);
}

TEST_F(NumberDetail, APersonalNumberThatSomebodyShowsIsNotSold)
{
    // The shop still lists the number without an owner; only the profile of another account shows
    // it. The server has to look there as well to refuse the sale.
    server.accounts().at(devserver::demo::su).profile["beautifulMark"] = "1688";
    launchSignedIn(narrowWindow);
    openDetail("1688");
    tickTheRules();
    click("立即购买");
    type(payPassword);
    ASSERT_TRUE(sees("购买靓号失败: 该靓号已售出"));
    EXPECT_EQ(balance(), 100'000);
    EXPECT_EQ(numberOf("1688").owner, 0);
    EXPECT_NE(server.accounts().at(me).profile["beautifulMark"].toString(), "1688");
}

TEST_F(NumberDetail, GroupAndMeetingNumbersAreBoughtAtTheirOwnEndpoints)
{
    launchSignedIn(narrowWindow);
    // Each kind is paired with the path that must receive its purchase. The balance covers both,
    // so they can be bought one after the other by the same user.
    for (const auto& [mark, path] :
         {std::pair{"12345", "/goodsOrder/purchase/group"}, std::pair{"900900", "/goodsOrder/purchase/meeting"}}) {
        SCOPED_TRACE(mark);
        openDetail(mark);
        tickTheRules();
        click("立即购买");
        type(payPassword);
        ASSERT_TRUE(sees(QString("支付成功！已为您成功开通靓号 ") + mark));
        WAIT_FOR(location() != "/premium_number_detail");
        EXPECT_EQ(server.requestCount(path), 1);
        EXPECT_EQ(numberOf(mark).owner, me);
    }
    EXPECT_EQ(server.requestCount("/goodsOrder/purchase/user"), 0);
    // Only a personal number takes the ID's place.
    EXPECT_NE(server.accounts().at(me).profile["beautifulMark"].toString(), "12345");
}

TEST_F(NumberDetail, APurchaseGoesOnAfterItsPageHasClosed)
{
    launchSignedIn(narrowWindow);
    openDetail("1688");
    tickTheRules();
    server.faults().stall("/goodsOrder/purchase/user", 1);
    click("立即购买");
    type(payPassword);
    // The page may close only once the server holds the purchase; otherwise the test would not
    // show that it goes on without its page.
    WAIT_FOR(server.faults().stalledCount("/goodsOrder/purchase/user") == 1);
    routerProvider().pop();
    ASSERT_TRUE(seesNo("Ondrel靓号详情"));
    // Noted after the page has closed, so that a success which closed one more page would be
    // caught below.
    const QString before = location();
    server.faults().release();
    ASSERT_TRUE(sees("支付成功！已为您成功开通靓号 1688"));
    WAIT_FOR(currentUserProvider().get() && currentUserProvider().get()->beautifulMark == "1688");
    EXPECT_EQ(location(), before);
}

TEST_F(NumberDetail, DoubleClicksAndALostAnswerChargeOnce)
{
    // The server takes the money and the number, and the answer never arrives.
    server.faults().alter(
        "/goodsOrder/purchase/user",
        [](const Request&, Response response) {
            response.breaksOff = true;
            return response;
        },
        1);
    launchSignedIn(narrowWindow);
    openDetail("8899");
    tickTheRules();
    doubleClick("立即购买");
    ASSERT_TRUE(sees("请输入支付密码"));
    // Gives the second click time to open a second keypad, if it were going to.
    settle();
    EXPECT_EQ(findAll("请输入支付密码").size(), 1);
    type("12345");
    // The first click adds the sixth digit and sends the password; the second must not send it
    // again.
    doubleClick("6");
    ASSERT_TRUE(sees("购买靓号失败: *"));
    EXPECT_EQ(location(), "/premium_number_detail");
    // A repeated request would come late, so allow for it before counting.
    settle();
    EXPECT_EQ(server.requestCount("/goodsOrder/purchase/user"), 1);
    // The charge stands although the app was told of a failure: 100'000 - 8'800 leaves 91'200
    // cents.
    EXPECT_EQ(balance(), 100'000 - 8'800);
    EXPECT_EQ(numberOf("8899").owner, me);

    // Trying again learns what the server did, and pays nothing more.
    click("立即购买");
    type(payPassword);
    // The number already has an owner, so the server refuses it even to the user who holds it.
    ASSERT_TRUE(sees("购买靓号失败: 该靓号已售出"));
    EXPECT_EQ(balance(), 100'000 - 8'800);
}

/// The demonstration sells no number that an account or a group already shows, and shows none twice.
TEST(DemoNumbers, NothingOnSaleIsShownAndNothingShownTwice)
{
    devserver::Server& server = startDevserver(Seed::Everything);
    QHash<QString, QString> shown;
    const auto show = [&shown](const QString& mark, const QString& by) {
        // Many may have no number at all; without this, the second empty mark would count as a
        // duplicate.
        if (mark.isEmpty())
            return;
        EXPECT_FALSE(shown.contains(mark))
            << mark.toStdString() << " by " << by.toStdString() << " and " << shown.value(mark).toStdString();
        shown.insert(mark, by);
    };
    for (const auto& [id, account] : server.accounts().all())
        show(account.profile["beautifulMark"].toString(), "user " + QString::number(id));
    for (const auto& [id, group] : server.state<devserver::World>().groups())
        show(group.fields["beautifulMark"].toString(), "group " + QString::number(id));
    // Comes after the two loops above, which fill `shown`. Numbers that have an owner are skipped,
    // since an owner may well show his.
    for (const devserver::MallShop::Number& number : server.state<devserver::MallShop>().numbers)
        if (number.owner == 0)
            EXPECT_FALSE(shown.contains(number.mark))
                << number.mark.toStdString() << " on sale, shown by " << shown.value(number.mark).toStdString();
}

} // namespace
} // namespace ondrel::test
