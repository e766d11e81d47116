/*
 * Searches the numbers from the plaza and by route, and reads the query of the latest request to
 * see what the page asked for. The kind comes from the route or a chip and the digits from the
 * typed text, and each goes into the query only when it is set. Requests are held back on purpose
 * to show that an older answer cannot replace a newer one.
 */
#include "mall/numbers_fixture.h"

namespace ondrel::test {
namespace {

class NumberSearch : public NumberShop {
protected:
    Json lastSearch() { return server.lastRequest("/beautiful/page").query; }
};

TEST_F(NumberSearch, SearchesAsTypedAndShowsOnlyTheLatestAnswer)
{
    launchSignedIn(narrowWindow);
    openPlaza();
    click("群组靓号");
    ASSERT_TRUE(sees("群组精选"));
    click("搜索2-5位靓号");
    WAIT_FOR(location() == "/premium_number_search");
    ASSERT_TRUE(sees("热门推荐") && sees("88000"));
    // The plaza stood on the group kind, so the search starts with beType 1. No key for the digits
    // is sent while nothing has been typed.
    EXPECT_EQ(lastSearch().object(), (QJsonObject{{"pageNo", "1"}, {"pageSize", "40"}, {"beType", "1"}}));

    click("全部");
    ASSERT_TRUE(sees("888888"));
    // Every kind together is asked for by leaving the key out, not by a special value.
    EXPECT_FALSE(lastSearch()["beType"].isPresent());
    // The chip already chosen asks for nothing.
    const int searches = server.requestCount("/beautiful/page");
    click("全部");
    settle();
    EXPECT_EQ(server.requestCount("/beautiful/page"), searches);

    type("8");
    ASSERT_TRUE(sees("搜索结果"));
    WAIT_FOR(lastSearch()["beautifulMark"].text() == "8");
    // "88" is held back while "889" is answered: the answer for "88" must not take its place.
    server.faults().stall("/beautiful/page", 1);
    // Typing adds to what is there, so the field now holds "88".
    type("8");
    WAIT_FOR(server.faults().stalledCount("/beautiful/page") == 1);
    EXPECT_EQ(server.lastRequest("/beautiful/page").query["beautifulMark"].text(), "88");
    type("9");
    ASSERT_TRUE(sees("8899"));
    server.faults().release();
    // One more round trip after the release gives the held answer time to arrive.
    await(PremiumNumberApiService::fetchBeautifulPage(0));
    settle();
    EXPECT_TRUE(isShown("8899"));
    // 888888 matches "88" but not "889", so it would give the late answer away. 8899 matches both
    // and could not.
    EXPECT_FALSE(isShown("888888"));

    type("0");
    ASSERT_TRUE(sees("未找到匹配的靓号"));
    // The earlier digits are still in the field, so the search is for all four.
    EXPECT_EQ(lastSearch()["beautifulMark"].text(), "8890");

    click("清除");
    ASSERT_TRUE(sees("热门推荐") && sees("888888"));
    EXPECT_FALSE(lastSearch()["beautifulMark"].isPresent());
    EXPECT_FALSE(isShown("清除"));
    EXPECT_EQ(textOf("搜索2-5位靓号"), "");
}

TEST_F(NumberSearch, AKindOutsideTheChipsIsAskedForAsItIs)
{
    launchSignedIn(narrowWindow);
    // The kind is passed on unchanged and finds nothing; it is not replaced by one of the known
    // kinds.
    routerProvider().push(Path("/premium_number_search").with("beType", 5));
    WAIT_FOR(server.requestCount("/beautiful/page") == 1);
    EXPECT_EQ(lastSearch()["beType"].text(), "5");
    ASSERT_TRUE(sees("未找到匹配的靓号"));
    // No chip is chosen, so "全部" asks again, for every kind.
    click("全部");
    WAIT_FOR(server.requestCount("/beautiful/page") == 2);
    EXPECT_FALSE(lastSearch()["beType"].isPresent());
    ASSERT_TRUE(sees("888888"));
}

TEST_F(NumberSearch, ATileOpensItsDetailUnderItsOwnKind)
{
    launchSignedIn(narrowWindow);
    routerProvider().push("/premium_number_search");
    ASSERT_TRUE(sees("热门推荐") && sees("888888"));
    // Under "全部" a record keeps its own kind.
    type("800");
    ASSERT_TRUE(sees("800800"));
    click("800800");
    WAIT_FOR(location() == "/premium_number_detail");
    const Json query = routerProvider().location().query();
    // The route of the search named no kind, so the 2 can only come from the record.
    EXPECT_EQ(query["beType"].text(), "2");
    // The route carries the price with its decimal, while the page shows it without.
    EXPECT_EQ(query["price"].text(), "188.0");
    EXPECT_TRUE(isShown("价格: ¥188"));
}

} // namespace
} // namespace ondrel::test
