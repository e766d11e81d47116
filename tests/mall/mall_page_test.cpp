/*
 * Drives the mall page as a whole: its row of tabs, its back arrow, and what a tab shows after a
 * switch, a late answer or an empty load. The fixture seeds the decorations before the app starts,
 * and open pushes the page at a given window size. Since a tab is found by searching the window, a
 * test can count the decoration tabs alive and so see that a switch has removed the old one.
 */
#include "devserver/demo/demo.h"
#include "features/mall/pages/mall_page.h"
#include "features/mall/pages/mall_tab_row.h"
#include "features/mall/pages/tabs/decoration_tab.h"
#include "shared/navigation/desktop_nested_navigator.h"
#include "shared/navigation/modal.h"
#include "support/app_test.h"

namespace ondrel::test {
namespace {

class Mall : public AppTest {
protected:
    Mall() { devserver::demo::seedMallDecorations(server); }

    void open(QSize size)
    {
        launchSignedIn(size);
        routerProvider().push("/mall");
        ASSERT_TRUE(sees("Ondrel商城"));
    }

    static MallTabRow* tabRow() { return descendantsOf<MallTabRow>(mainWindow()).value(0); }
    static QList<DecorationTab*> tabs() { return descendantsOf<DecorationTab>(mainWindow()); }
};

} // namespace

TEST(MallTabs, TheRowAimsTheTabAtTheMiddleOfTheWindow)
{
    struct Case {
        int index, windowWidth, extent, target;
    };
    // The target is the middle of the tab less half the window, plus 12, kept between 0 and the
    // extent. For index 4 in a window of 400 that is 4 * 96 + 48 - 200 + 12 = 244. An extent of
    // 104 caps it at 104, and index 0 would give -140, so it stays at 0.
    for (const Case& each : {Case{4, 400, 500, 244}, Case{4, 400, 104, 104}, Case{0, 400, 104, 0},
                             Case{1, 1000, 300, 0}, Case{2, 300, 300, 102}})
        EXPECT_EQ(MallTabRow::scrollTarget(each.index, each.windowWidth, each.extent), each.target) << each.index;
}

TEST_F(Mall, ANarrowWindowAlwaysHasTheArrowAndTheRowFollowsTheTab)
{
    open(narrowWindow);
    EXPECT_TRUE(isShown("返回"));
    click("个性头像");
    ASSERT_TRUE(sees("精美个性头像，购买后立即生效。"));
    MallTabRow* row = tabRow();
    // The row may be too short to scroll that far, so the expected offset is capped by its real
    // extent.
    const int aimed = std::min(4 * 96 + 48 - narrowWindow.width() / 2 + 12, row->maxExtent());
    WAIT_FOR(row->scrollOffset() == aimed);
    // If the row had not moved, the return to 0 below would prove nothing.
    EXPECT_GT(aimed, 0);
    click("靓号广场");
    WAIT_FOR(row->scrollOffset() == 0);
    // The number plaza is no DecorationTab, so none may be left once it is chosen.
    EXPECT_TRUE(tabs().isEmpty());
}

TEST_F(Mall, OnTheDesktopTheRowBringsTheLastTabIntoSight)
{
    open(wideWindow);
    click("个性头像");
    ASSERT_TRUE(sees("精美个性头像，购买后立即生效。"));
    MallTabRow* row = tabRow();
    // The tab counts as in sight only when it is painted at its full width; one cut off at the
    // edge is narrower.
    const auto whole = [row] {
        for (const PaintedPart& part : row->paintedParts())
            if (part.text == u"个性头像")
                return part.area.width() == MallTabRow::tabWidth;
        return false;
    };
    WAIT_FOR(whole());
}

TEST_F(Mall, FirstInADesktopPaneItHasNoArrow)
{
    launchSignedIn(wideWindow);
    // The navigator in the modal starts at the mall, so there is no page below it to go back to.
    showModal(nullptr, new DesktopNestedNavigator(Path("/mall")), {.size = {480, 640}});
    ASSERT_TRUE(sees("Ondrel商城"));
    settle();
    EXPECT_FALSE(isShown("返回"));
    // Pushed over another page it has one.
    press(Qt::Key_Escape);
    ASSERT_TRUE(seesNo("Ondrel商城"));
    routerProvider().push("/mall");
    ASSERT_TRUE(sees("Ondrel商城"));
    EXPECT_TRUE(sees("返回"));
}

TEST_F(Mall, ASwitchOfTabEndsTheOldOneAndItsLateAnswer)
{
    open(narrowWindow);
    click("头像挂件");
    ASSERT_TRUE(sees("精美头像挂件，购买后立即生效。"));
    click("至尊");
    WAIT_FOR(server.lastRequest("/decoration/page").query["vipLevel"].text() == "3");

    // The pendants' next answer is held back until the backgrounds have shown.
    server.faults().stall("/decoration/page", 1);
    click("SVIP");
    // The switch must come while the request is under way, so wait until the server holds it.
    WAIT_FOR(server.faults().stalledCount() == 1);
    click("聊天背景");
    ASSERT_TRUE(sees("晨雾山谷"));
    server.faults().release();
    // Gives the released answer time to arrive; only then does the absence of the pendant mean
    // anything.
    settle();
    EXPECT_TRUE(isShown("晨雾山谷"));
    EXPECT_FALSE(isShown("星环"));
    // A single tab is left, so the old one has been removed and not merely covered.
    ASSERT_EQ(tabs().size(), 1);

    // Back again it starts anew, at VIP.
    click("头像挂件");
    ASSERT_TRUE(sees("精美头像挂件，购买后立即生效。"));
    EXPECT_EQ(server.lastRequest("/decoration/page").query["vipLevel"].text(), "1");
    EXPECT_EQ(server.lastRequest("/decoration/page").query["type"].text(), "1");
    EXPECT_EQ(tabs().size(), 1);
    EXPECT_EQ(tabs()[0]->levelIndex(), 0);
}

TEST_F(Mall, EmptyAndFailedLoadsShowTheKindsEmptyText)
{
    open(narrowWindow);
    // The last argument limits the reply to one request, so each step below meets only the answer
    // set for it.
    server.faults().answer("/decoration/page", QJsonObject{{"records", QJsonArray()}}, 1);
    click("聊天气泡");
    ASSERT_TRUE(sees("暂无气泡装饰"));
    server.faults().fail("/decoration/page", "服务器开小差了", 500, 1);
    click("SVIP");
    ASSERT_TRUE(sees("暂无气泡装饰"));
    // The page sits inside a list here, which is no page for this call, so the tab shows its empty
    // text.
    server.faults().answer("/decoration/page", QJsonArray{QJsonObject{{"records", QJsonArray{1}}}}, 1);
    click("个性头像");
    ASSERT_TRUE(sees("暂无个性头像"));
    // A record with nothing in it still shows, at no price.
    server.faults().answer("/decoration/page", QJsonObject{{"records", QJsonArray{QJsonObject{}, 7}}}, 1);
    // The reply holds an empty object and a bare number; the price must show despite both.
    click("VIP");
    ASSERT_TRUE(sees("¥0.00"));
}

} // namespace ondrel::test
