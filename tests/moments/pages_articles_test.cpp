#include "core/common/error.h"
#include "devserver/posters.h"
#include "services/moments/safety_school.h"
#include "support/app_test.h"

namespace ondrel::test {
namespace {

TEST(SafetyArticles, HeadlinesLoseTheirEmojiAndTakePlainBrackets)
{
    EXPECT_EQ(sanitizeHeadline("【警惕】刷单·返利 💔骗局"), "[警惕]刷单-返利 骗局");
    EXPECT_EQ(sanitizeHeadline("🔒"), "");
    EXPECT_EQ(sanitizeHeadline("普通标题"), "普通标题");
}

TEST(SafetyArticles, EveryShapeOfAnswerGivesTheSameRows)
{
    const QJsonArray records{QJsonObject{{"id", 7}, {"headline", "【一】"}, {"richText", "正文"}}, 3, "坏"};
    for (const QJsonValue& answer : {QJsonValue(records), QJsonValue(QJsonObject{{"records", records}}),
                                     QJsonValue(QJsonObject{{"data", QJsonObject{{"records", records}}}})}) {
        const QList<SafetyArticle> rows = SafetySchool::articlesOf(answer);
        ASSERT_EQ(rows.size(), 1) << Json(answer).encode().toStdString();
        EXPECT_EQ(rows[0].headline, "[一]");
        EXPECT_EQ(rows[0].toJson()["id"], 7);
        EXPECT_EQ(rows[0].createTime, "");
    }
    // No list is no page, which must not empty the list shown: it fails as a failed request does.
    for (const char* answer :
         {R"({"records": "nonsense"})", R"({"records": null})", "{}", R"({"data": {"records": 3}})", "7"})
        EXPECT_THROW(SafetySchool::articlesOf(Json::parse(answer)), Error) << answer;
    EXPECT_TRUE(SafetySchool::articlesOf(QJsonObject{{"records", QJsonArray()}}).isEmpty());
    // A success whose data is null arrives as the whole envelope: no articles.
    EXPECT_TRUE(
        SafetySchool::articlesOf(QJsonObject{{"code", 200}, {"msg", "成功"}, {"data", QJsonValue()}}).isEmpty());
    // A kept row is shown as it was kept, with its friendly time.
    const SafetyArticle kept =
        SafetyArticle::fromJson(QJsonObject{{"id", "9"}, {"headline", "【旧】"}, {"createTime", "昨天 09:30"}});
    EXPECT_EQ(kept.headline, "【旧】");
    EXPECT_EQ(kept.createTime, "昨天 09:30");
}

class Academy : public AppTest {
protected:
    Academy() : AppTest(Seed::Everything) {}

    void open()
    {
        routerProvider().push("/security_academy");
        WAIT_FOR(location() == "/security_academy");
    }

    QPoint middle() { return find("安全文章列表").area.center(); }

    QList<int> pagesAsked()
    {
        QList<int> pages;
        for (const devserver::Request& request : server.requests("/safety/school/page"))
            pages.append(int(request.query["pageNo"].integer()));
        return pages;
    }

    devserver::Posters& posters() { return server.state<devserver::Posters>(); }
};

TEST_F(Academy, ShowsTheSkeletonThenPagesTenAndNine)
{
    launchSignedIn(narrowWindow);
    server.faults().stall("/safety/school/page", 1);
    open();
    ASSERT_TRUE(sees("正在加载安全文章"));
    server.faults().release();
    ASSERT_TRUE(sees("1. 遇到诈骗及时报警"));
    EXPECT_FALSE(isShown("正在加载安全文章"));
    EXPECT_EQ(server.lastRequest("/safety/school/page").query["pageSize"].text(), "10");

    // The second page of nine is the last: the oldest headline shows cleaned up, and no third page is asked for.
    WAIT_FOR((wheel(middle(), -10), isShown("19. [警惕]冒充客服退款的骗局")));
    ASSERT_TRUE(sees("18. 刷单返利-先小后大的陷阱"));
    wheel(middle(), -10);
    settle();
    EXPECT_EQ(pagesAsked(), QList<int>({1, 2}));
}

TEST_F(Academy, AnUnfoldedCardStaysUnfoldedAcrossARefresh)
{
    const QString longText = QString("骗子的话术千变万化，").repeated(30);
    posters().articles.prepend({9001, "长篇提醒", longText, 0});
    launchSignedIn(narrowWindow);
    open();
    ASSERT_TRUE(sees("1. 长篇提醒"));
    const int folded = find(longText).area.height();
    click("1. 长篇提醒");
    WAIT_FOR(find(longText).area.height() > folded * 2);
    const int unfolded = find(longText).area.height();

    drag(middle(), {0, 260});
    WAIT_FOR(server.requestCount("/safety/school/page") == 2);
    settle();
    EXPECT_EQ(find(longText).area.height(), unfolded);
    click("1. 长篇提醒");
    WAIT_FOR(find(longText).area.height() == folded);
}

TEST_F(Academy, AFailedRefreshThenLoadMoreShowsNoRowTwice)
{
    launchSignedIn(narrowWindow);
    open();
    ASSERT_TRUE(sees("1. 遇到诈骗及时报警"));
    server.faults().fail("/safety/school/page", "服务器开小差了", 500, 1);
    drag(middle(), {0, 260});
    ASSERT_TRUE(sees("服务器开小差了"));
    EXPECT_TRUE(isShown("1. 遇到诈骗及时报警"));
    // Page 2 follows page 1, not page 1 again: the oldest article is the 19th.
    WAIT_FOR((wheel(middle(), -10), isShown("*. [警惕]冒充客服退款的骗局")));
    EXPECT_TRUE(isShown("19. [警惕]冒充客服退款的骗局"));
    EXPECT_EQ(pagesAsked(), QList<int>({1, 1, 2}));
}

TEST_F(Academy, AfterAFailedFirstLoadOverKeptRowsLoadMoreAsksForPageOneAndReplacesThem)
{
    launchSignedIn(narrowWindow);
    open();
    ASSERT_TRUE(sees("1. 遇到诈骗及时报警"));
    routerProvider().pop();
    // The next opening shows the kept page while its first load fails.
    server.faults().fail("/safety/school/page", "服务器开小差了", 500, 1);
    std::ranges::find(posters().articles, QString("【科普】什么是屏幕共享诈骗"), &devserver::Posters::Article::headline)
        ->headline = "屏幕共享的新骗局";
    open();
    ASSERT_TRUE(sees("服务器开小差了"));
    EXPECT_TRUE(isShown("1. 遇到诈骗及时报警"));
    WAIT_FOR((wheel(middle(), -10), pagesAsked().size() == 3));
    EXPECT_EQ(pagesAsked(), QList<int>({1, 1, 1}));
    ASSERT_TRUE(sees("*. 屏幕共享的新骗局"));
    // Then page 2 follows, with no row twice.
    WAIT_FOR((wheel(middle(), -10), isShown("19. *")));
    EXPECT_EQ(pagesAsked(), QList<int>({1, 1, 1, 2}));
}

TEST_F(Academy, AnOfflineRestartShowsTheKeptPage)
{
    // With nothing kept, a failed first load ends the skeleton in the empty state.
    server.faults().fail("/safety/school/page");
    launchSignedIn(narrowWindow);
    open();
    ASSERT_TRUE(sees("暂无内容描述"));
    routerProvider().pop();
    server.faults().clear();
    open();
    ASSERT_TRUE(sees("1. 遇到诈骗及时报警"));

    quit();
    server.faults().fail("/safety/school/page");
    launch(narrowWindow);
    open();
    ASSERT_TRUE(sees("1. 遇到诈骗及时报警"));
    EXPECT_FALSE(isShown("暂无内容描述"));
}

} // namespace
} // namespace ondrel::test
