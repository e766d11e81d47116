#include "features/mall/widgets/number_grid.h"
#include "mall/numbers_fixture.h"
#include "shared/kit/layout.h"

namespace ondrel::test {
namespace {

class NumberPlaza : public NumberShop {
protected:
    QString lastKind() { return server.lastRequest("/beautiful/group").query["beType"].text(); }
};

TEST_F(NumberPlaza, ShowsOnlyTheLatestKindAndKeepsThePersonalGroups)
{
    launchSignedIn(narrowWindow);
    server.faults().stall("/beautiful/group", 1);
    openPlaza();
    EXPECT_FALSE(isShown("精选靓号"));
    server.faults().release();
    ASSERT_TRUE(sees("精选靓号") && sees("888888") && sees("¥888"));
    EXPECT_EQ(lastKind(), "0");

    // A late answer for the group kind does not replace the meeting numbers asked for after it.
    server.faults().stall("/beautiful/group", 1);
    click("群组靓号");
    ASSERT_TRUE(seesNo("精选靓号"));
    click("会议靓号");
    ASSERT_TRUE(sees("会议精选"));
    server.faults().release();
    // A round trip after it, so that the late answer has come.
    await(PremiumNumberApiService::fetchBeautifulPage(0));
    settle();
    EXPECT_FALSE(isShown("群组精选"));
    EXPECT_TRUE(isShown("800800"));

    // A failed load after a switch leaves no numbers of the kind before to be bought under this one.
    server.faults().fail("/beautiful/group", "服务器开小差了", 500, 1);
    click("群组靓号");
    ASSERT_TRUE(sees("暂无靓号商品"));
    EXPECT_FALSE(isShown("800800"));
    click("群组靓号");
    ASSERT_TRUE(sees("88000"));
    EXPECT_EQ(lastKind(), "1");

    // The personal groups show at once, on a switch back and on the next opening, while they load again.
    server.faults().stall("/beautiful/group");
    click("个人靓号");
    ASSERT_TRUE(sees("精选靓号"));
    routerProvider().navigator()->pop();
    settle();
    openPlaza();
    ASSERT_TRUE(sees("精选靓号") && sees("70045"));
    EXPECT_EQ(server.faults().stalledCount("/beautiful/group"), 2);
    server.faults().clear();

    // Nothing on sale of a kind.
    shop().numbers.removeIf([](const devserver::MallShop::Number& number) { return number.beType == 2; });
    click("会议靓号");
    ASSERT_TRUE(sees("暂无靓号商品"));
}

TEST_F(NumberPlaza, AGroupTitledLikeAQueryOpensAndBuysItsOwnNumberWhichIsThenNoLongerOffered)
{
    launchSignedIn(narrowWindow);
    openPlaza();
    ASSERT_TRUE(sees("99899"));
    click("a&id=9");
    WAIT_FOR(location() == "/premium_number_category");
    ASSERT_TRUE(sees("99899") && sees("9988"));
    // The tile and the detail tell one price.
    EXPECT_TRUE(isShown("¥99"));
    const devserver::Request asked = server.lastRequest("/beautiful/page");
    EXPECT_EQ(asked.query["groupName"].text(), "a&id=9");
    EXPECT_EQ(asked.query["beType"].text(), "0");

    click("99899");
    WAIT_FOR(location() == "/premium_number_detail");
    ASSERT_TRUE(sees("价格: ¥99"));
    click("我已阅读并同意");
    click("立即购买");
    type(payPassword);
    ASSERT_TRUE(sees("支付成功！已为您成功开通靓号 99899"));
    EXPECT_EQ(server.lastRequest("/goodsOrder/purchase/user").query["beautifulId"].integer(), numberOf("99899").id);
    EXPECT_EQ(numberOf("99899").owner, me);

    // Neither the page it was bought from nor the plaza under it offers it any more.
    WAIT_FOR(location() == "/premium_number_category");
    ASSERT_TRUE(seesNo("99899"));
    EXPECT_TRUE(isShown("9988"));
    click("返回");
    ASSERT_TRUE(sees("精选靓号"));
    EXPECT_FALSE(isShown("99899"));
}

TEST_F(NumberPlaza, EveryGroupHasAHeaderThatTheMouseAndTheKeyboardOpen)
{
    launchSignedIn(narrowWindow);
    openPlaza();
    ASSERT_TRUE(sees("精选靓号") && sees("888888"));
    NumberGrid* grid = descendantsOf<NumberGrid>(mainWindow()).value(0);
    ASSERT_TRUE(grid);
    const auto pressOnGrid = [grid](Qt::Key key) {
        grid->setFocus(Qt::TabFocusReason);
        press(key);
    };
    // The keyboard starts on the first header, and goes on from a group's last row to the next header.
    pressOnGrid(Qt::Key_Return);
    WAIT_FOR(location() == "/premium_number_category");
    EXPECT_EQ(routerProvider().location().query()["name"].text(), "精选靓号");
    routerProvider().pop();
    WAIT_FOR(location() != "/premium_number_category");
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down})
        pressOnGrid(key);
    pressOnGrid(Qt::Key_Return);
    WAIT_FOR(location() == "/premium_number_category");
    EXPECT_EQ(routerProvider().location().query()["name"].text(), "连号专区");
    routerProvider().pop();
    WAIT_FOR(location() != "/premium_number_category");

    // A group without a title keeps its header row, which opens the category with the empty title.
    server.faults().answer("/beautiful/group",
                           QJsonArray{QJsonObject{{"title", ""},
                                                  {"items", QJsonArray{QJsonObject{{"id", numberOf("8899").id},
                                                                                   {"beautifulMark", "8899"},
                                                                                   {"money", 8.8}}}}}});
    click("群组靓号");
    ASSERT_TRUE(sees("8899"));
    const QRect tile = find("8899").area;
    ASSERT_GT(tile.top() - grid->mapTo(mainWindow(), QPoint()).y(), 30);
    clickAt({tile.center().x(), grid->mapTo(mainWindow(), QPoint()).y() + 20});
    WAIT_FOR(location() == "/premium_number_category");
    EXPECT_EQ(routerProvider().location().query()["name"].text("absent"), "");
    EXPECT_EQ(routerProvider().location().query()["beType"].text(), "1");
}

TEST_F(NumberPlaza, TheCategoryShowsTheFirstFortyAndFallsBackToTheFirstKind)
{
    launchSignedIn(narrowWindow);
    routerProvider().push(Path("/premium_number_category").with("name", "连号专区"));
    ASSERT_TRUE(sees("连号专区") && sees("70040"));
    EXPECT_FALSE(isShown("70041"));
    EXPECT_FALSE(server.lastRequest("/beautiful/page").query["beType"].isPresent());
    // No kind on the record nor on the route: the detail takes the personal one.
    server.faults().answer("/beautiful/page",
                           QJsonObject{{"records", QJsonArray{QJsonObject{{"beautifulMark", "5"}}}}});
    routerProvider().push(Path("/premium_number_category").with("name", "x"));
    click("5");
    WAIT_FOR(location() == "/premium_number_detail");
    EXPECT_EQ(routerProvider().location().query()["beType"].text(), "0");
    EXPECT_TRUE(isShown("价格: ¥0"));
}

} // namespace
} // namespace ondrel::test
