/*
 * Opens the system announcement page against a scripted server and checks what it lists. One test
 * publishes records and then lets a reload fail, the other replaces the answer with JSON of
 * several shapes. The faults are set before open(), because opening the page is what sends the
 * request.
 */
#include "devserver/announcements.h"
#include "support/app_test.h"

namespace ondrel::test {
namespace {

class Announcements : public AppTest {
protected:
    void open()
    {
        routerProvider().push("/system_announcement");
        WAIT_FOR(location() == "/system_announcement");
    }
};

TEST_F(Announcements, ShowsTheFirstPageThenKeepsItForAFailedReload)
{
    auto& announcements = server.state<devserver::Announcements>();
    // One more than the 20 that a page asks for, so number 21 is on the first page only if the
    // newest come first.
    for (int number = 1; number <= 21; ++number)
        announcements.publish(QString("公告第%1号").arg(number), "正文", "2024-06-01 08:00");
    launchSignedIn();
    open();
    ASSERT_TRUE(sees("公告第21号"));
    EXPECT_EQ(server.lastRequest("/systemNotice/page").query["pageSize"].text(), "20");
    ASSERT_TRUE(sees("2024-06-01 08:00"));

    // The kept list shows at once, and stays when the server fails.
    routerProvider().pop();
    server.faults().fail("/systemNotice/page", "公告服务不可用");
    open();
    ASSERT_TRUE(sees("公告第21号"));
    ASSERT_TRUE(sees("公告服务不可用"));
    EXPECT_TRUE(isShown("公告第21号"));
}

TEST_F(Announcements, ReadsEachShapeOfAnswerAndDropsWhatIsNoRecord)
{
    const QJsonArray records{QJsonObject{{"headline", "只有副标题"}, {"publishTime", "昨天"}, {"richText", "一段说明"}},
                             7, "坏", QJsonObject{}};
    // Records are found under data.records or in a bare array; a wrong type or null has to end in
    // the empty text.
    const QList<std::pair<QJsonValue, QStringList>> answers{
        {QJsonObject{{"data", QJsonObject{{"records", records}}}}, {"只有副标题", "昨天", "一段说明", "公告"}},
        {records, {"只有副标题", "公告"}},
        {QJsonObject{{"records", "nonsense"}}, {"暂无系统公告"}},
        {QJsonValue(), {"暂无系统公告"}},
    };
    launchSignedIn();
    for (const auto& [answer, shown] : answers) {
        server.faults().answer("/systemNotice/page", answer);
        open();
        for (const QString& text : shown)
            ASSERT_TRUE(sees(text)) << Json(answer).encode().toStdString();
        // Leaving the page makes the next round open it afresh and ask for its own answer.
        routerProvider().pop();
        settle();
    }
}

} // namespace
} // namespace ondrel::test
