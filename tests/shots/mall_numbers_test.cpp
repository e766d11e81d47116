/*
 * Walks the number shop in one window, from the plaza through its tabs and search to a category
 * and one number's detail. Each step starts from the page the step before it left behind, so the
 * clicks cannot be reordered. Text is asserted before a shot is taken, so a page that never loads
 * fails the test first.
 */
#include "features/mall/pages/tabs/number_plaza_tab.h"
#include "shared/widgets/window/app_scaffold.h"
#include "shots/shots.h"

namespace ondrel::test {

TEST_P(Shots, MallNumbers)
{
    launchSignedIn(GetParam());
    // The plaza as the mall page holds it.
    auto* mall = new AppScaffold;
    mall->setBody(new NumberPlazaTab(colors::card, colors::text, colors::secondaryText));
    routerProvider().navigator()->push(pageLayer(mall));
    ASSERT_TRUE(sees("精选靓号"));
    shot("mall-numbers-plaza");
    click("群组靓号");
    ASSERT_TRUE(sees("群组精选"));
    shot("mall-numbers-plaza-groups");
    // Set before the tab is clicked, so its request meets an empty list. The clear() below lets
    // the search find numbers again.
    server.faults().answer("/beautiful/group", QJsonArray());
    click("会议靓号");
    ASSERT_TRUE(sees("暂无靓号商品"));
    shot("mall-numbers-plaza-empty");
    server.faults().clear();

    click("搜索2-5位靓号");
    ASSERT_TRUE(sees("热门推荐") && sees("800800"));
    shot("mall-numbers-search");
    click("全部");
    type("88");
    ASSERT_TRUE(sees("搜索结果") && sees("88000"));
    shot("mall-numbers-search-results");
    routerProvider().pop();
    settle();

    click("个人靓号");
    click("连号专区");
    ASSERT_TRUE(sees("70040"));
    shot("mall-numbers-category");
    click("70007");
    ASSERT_TRUE(sees("立即购买"));
    shot("mall-numbers-detail");
}

} // namespace ondrel::test
