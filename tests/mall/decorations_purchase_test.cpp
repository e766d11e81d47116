/*
 * Buys decorations in the mall through the real screens and checks the outcome on the server. A
 * purchase runs from a mall tab to the sheet of one decoration, then to the password prompt, which
 * sends the order by itself after the last digit. The tests then compare the balance and the owned
 * goods in the server's state with what the app shows. Several hold back or break the answer, to
 * show that money is taken once and the buyer is told.
 */
#include "devserver/demo/demo.h"
#include "devserver/mall_shop.h"
#include "devserver/security.h"
#include "devserver/wallets.h"
#include "features/mall/widgets/mall_purchase_bottom_sheet.h"
#include "services/account/account_providers.h"
#include "support/app_test.h"

namespace ondrel::test {
namespace {

using devserver::MallShop;
using devserver::demo::me;
using devserver::demo::payPassword;

/// A new account's ¥12.00, a pay password, and the demonstration's decorations on sale.
class DecorationPurchase : public AppTest {
protected:
    // The password and the profile flag are separate: the server checks an order against the
    // first, while the app looks at the flag before it asks for a password at all.
    DecorationPurchase()
    {
        devserver::demo::seedMallDecorations(server);
        server.state<devserver::Security>().setPayPassword(me, payPassword);
        server.accounts().at(me).profile["hasPayPassword"] = true;
    }

    void openMall(const QString& tab, QSize size = narrowWindow)
    {
        launchSignedIn(size);
        routerProvider().push("/mall");
        click(tab);
    }

    // Titles alone are not relied on, so type and level narrow the search. The decoration must
    // exist, and the reference points into the shop's own list: it holds only as long as that list
    // is not changed.
    const MallShop::Decoration& onSale(const QString& title, int type, int level = 1) const
    {
        return *std::ranges::find_if(shop.decorations, [&](const auto& one) {
            return one.title == title && one.type == type && one.vipLevel == level;
        });
    }

    qint64 balance() const { return server.state<devserver::Wallets>().balanceOf(me); }
    qsizetype ownedCount() const { return shop.owned.size(); }

    // Refers to the server's live state, so a purchase made through the app shows here without
    // reloading.
    MallShop& shop = server.state<MallShop>();
};

} // namespace

TEST(DecorationSheet, TheOwnedPageFollowsTheKindBought)
{
    // The type is accepted as a number or as numeric text. A missing, unknown or unreadable one
    // leads to the chat backgrounds.
    const std::pair<const char*, QString> cases[] = {
        {R"({"type": 1})", "头像挂件"}, {R"({"type": "4"})", "个性头像"},
        {R"({"type": 3})", "聊天气泡"}, {"{}", "聊天背景"},
        {R"({"type": 9})", "聊天背景"}, {R"({"type": "x"})", "聊天背景"},
    };
    for (const auto& [decoration, title] : cases)
        EXPECT_EQ(MallPurchaseBottomSheet::ownedTitleOf(Json::parse(decoration)), title) << decoration;
}

TEST_F(DecorationPurchase, APendantOfSvipIsBoughtAndLeadsToTheOwnedPendants)
{
    openMall("头像挂件");
    ASSERT_TRUE(sees("星环"));
    click("SVIP");
    // The tab has already loaded a page for another level, so the test waits for the request that
    // carries level 2 before it reads the list.
    WAIT_FOR(server.lastRequest("/decoration/page").query["vipLevel"].text() == "2");
    EXPECT_EQ(server.lastRequest("/decoration/page").query["type"].text(), "1");
    ASSERT_TRUE(sees("¥9.90"));

    const MallShop::Decoration& bought = onSale("流光", 1, 2);
    click("流光");
    ASSERT_TRUE(sees("购买后立即生效"));
    EXPECT_TRUE(isShown("SVIP"));
    click("立即购买");
    ASSERT_TRUE(sees("请输入支付密码"));
    EXPECT_TRUE(isShown("¥9.90"));
    type(payPassword);
    ASSERT_TRUE(sees("购买成功！"));
    EXPECT_TRUE(sees("您已成功购买【流光】！\n是否立即前往设置使用？"));
    // The sheet is recognised by both texts together, and it must have closed behind the success
    // dialog.
    EXPECT_FALSE(isShown("立即购买") && isShown("商品有效期"));

    const devserver::Request sent = server.lastRequest("/goodsOrder/purchase");
    EXPECT_EQ(sent.method, "POST");
    // The order goes entirely in the query, with no body, and names the decoration of level 2 and
    // not another with the same title.
    EXPECT_EQ(sent.query["id"].integer(), bought.id);
    EXPECT_EQ(sent.query["payPassword"].text(), payPassword);
    EXPECT_FALSE(sent.body.isPresent());
    EXPECT_EQ(balance(), 1200 - 990);
    ASSERT_EQ(ownedCount(), 1);
    EXPECT_EQ(shop.owned[0].decoration, bought.id);

    click("去使用");
    WAIT_FOR(location() == "/my_goods_detail");
    EXPECT_EQ(routerProvider().location().query()["title"].text(), "头像挂件");
    // There it is put on, and the own profile wears it.
    ASSERT_TRUE(sees("流光"));
    click("开始启用");
    ASSERT_TRUE(sees("使用成功"));
    WAIT_FOR(rawUserProfileProvider()->first("avatarAccessory").text() == bought.fileUrl);
}

TEST_F(DecorationPurchase, ABackgroundTooDearKeepsTheSheetAndACheapOneIsBought)
{
    openMall("聊天背景", wideWindow);
    click("林间小径");
    ASSERT_TRUE(sees("哈哈哈哈哈哈"));
    EXPECT_TRUE(isShown("VIP"));
    click("购买");
    ASSERT_TRUE(sees("商品有效期"));
    click("立即购买");
    type(payPassword);
    // The price is above the balance of ¥12.00, and it is the server that refuses. The sheet stays
    // open, and neither money nor goods have moved.
    ASSERT_TRUE(sees("购买失败: 余额不足"));
    EXPECT_TRUE(isShown("商品有效期"));
    EXPECT_EQ(balance(), 1200);
    EXPECT_EQ(ownedCount(), 0);

    // Esc closes the sheet only, so the detail page beneath still has to be left before another
    // background can be picked.
    press(Qt::Key_Escape);
    ASSERT_TRUE(seesNo("商品有效期"));
    click("返回");
    click("晨雾山谷");
    click("购买");
    click("立即购买");
    type(payPassword);
    ASSERT_TRUE(sees("购买成功！"));
    // This background costs ¥6.00, which leaves 1200 - 600 cents.
    EXPECT_EQ(balance(), 600);
    // On the desktop the owned backgrounds open in the mall's own pane.
    click("去使用");
    WAIT_FOR(location() == "/my_goods_detail");
    EXPECT_EQ(routerProvider().location().query()["title"].text(), "聊天背景");
}

TEST_F(DecorationPurchase, ClicksAndDigitsTwiceAndALostAnswerPayOnce)
{
    // The server charges, and the answer never arrives.
    server.faults().alter("/goodsOrder/purchase", [](const devserver::Request&, devserver::Response response) {
        // The change is made to a finished response: the order has been carried out by then, and
        // only its answer is lost on the way.
        response.breaksOff = true;
        return response;
    });
    openMall("个性头像");
    ASSERT_TRUE(sees("¥6.00"));
    // The second stands in the grid only, as the carousel shows its first page.
    click("少女");
    ASSERT_TRUE(sees("商品有效期"));
    // One fixed point for both clicks: the second lands there even if the prompt has already
    // opened above the button.
    const QPoint buy = find("立即购买").area.center();
    clickAt(buy);
    clickAt(buy);
    ASSERT_TRUE(sees("请输入支付密码"));
    // Gives a second prompt time to appear, as counting at once could miss it.
    settle();
    EXPECT_EQ(findAll("请输入支付密码").size(), 1);
    // The last digit is typed twice. The first press completes the password and sends the order,
    // and the second must not send another.
    type(QString(payPassword).left(5));
    type(QString(payPassword).right(1));
    type(QString(payPassword).right(1));
    ASSERT_TRUE(sees("购买失败: *"));
    // The app cannot know that the money was taken, so it reports a failure and keeps the sheet,
    // from which the second try below starts.
    EXPECT_TRUE(isShown("商品有效期"));
    settle();
    EXPECT_EQ(server.requestCount("/goodsOrder/purchase"), 1);
    EXPECT_EQ(balance(), 1200 - 990);
    EXPECT_EQ(ownedCount(), 1);

    // What the server did stands: the same again is refused, and charges nothing.
    server.faults().clear();
    click("立即购买");
    type(payPassword);
    ASSERT_TRUE(sees("购买失败: 已拥有该装扮"));
    EXPECT_EQ(balance(), 1200 - 990);
}

TEST_F(DecorationPurchase, APurchaseUnderWayKeepsItsSheetAndIsToldWhenItsPageHasGone)
{
    // Enough for both purchases, at 990 and 5'000 cents, with 4'010 left at the end.
    server.state<devserver::Wallets>().cents[me] = 10'000;
    openMall("聊天气泡");
    click("薄荷");
    server.faults().stall("/goodsOrder/purchase", 1);
    click("立即购买");
    type(payPassword);
    // The order must have reached the server before the attempts to close the sheet. Earlier, they
    // would only show how a sheet without a running purchase behaves.
    WAIT_FOR(server.faults().stalledCount("/goodsOrder/purchase") == 1);
    settle();
    // Neither Esc, a click beside it nor a drag down cuts the purchase off.
    press(Qt::Key_Escape);
    clickAt({20, 20});
    drag(find("购买后立即生效").area.center(), {0, 200});
    settle();
    EXPECT_TRUE(isShown("商品有效期"));
    server.faults().release();
    ASSERT_TRUE(sees("您已成功购买【薄荷】！\n是否立即前往设置使用？"));
    EXPECT_FALSE(isShown("商品有效期"));
    click("取消");

    // The page beneath goes, and the sheet with it: the money paid is told of all the same.
    click("海盐");
    server.faults().stall("/goodsOrder/purchase", 1);
    click("立即购买");
    type(payPassword);
    WAIT_FOR(server.faults().stalledCount("/goodsOrder/purchase") == 1);
    // Counted before the page is left, so a later rise shows that the profile was loaded again
    // after the purchase, although the page that started it is gone.
    const int loads = server.requestCount("/user/self");
    routerProvider().go("/");
    ASSERT_TRUE(seesNo("商品有效期"));
    server.faults().release();
    ASSERT_TRUE(sees("购买成功！"));
    // The news comes without the offer to put the decoration on, unlike the first purchase, whose
    // page was still there.
    EXPECT_FALSE(isShown("去使用"));
    WAIT_FOR(server.requestCount("/user/self") > loads);
    EXPECT_EQ(ownedCount(), 2);
    EXPECT_EQ(balance(), 10'000 - 990 - 5'000);
}

TEST_F(DecorationPurchase, WithoutAPayPasswordNothingIsAsked)
{
    // The server still holds a pay password. Only the flag changes, from true to the text 1, which
    // the app does not take for a yes, so it stops before the prompt and sends no order.
    server.accounts().at(me).profile["hasPayPassword"] = "1";
    openMall("聊天气泡");
    click("薄荷");
    click("立即购买");
    ASSERT_TRUE(sees("未设置支付密码"));
    EXPECT_FALSE(isShown("请输入支付密码"));
    EXPECT_EQ(server.requestCount("/goodsOrder/purchase"), 0);
}

} // namespace ondrel::test
