/*
 * Covers the notices about one's own moments, from reading a single record to the page that lists
 * them and the moment each one opens. Tests edit the development server's state directly or make
 * its next answers fail, stall or change shape, then judge the app by what is on screen and by the
 * requests counted. Opening the page loads page 1 and sends one clear, which marks the notices
 * read on the server; scrolling loads further pages and a pull loads page 1 again. Tests that
 * check for no further request settle first, so that a late one would be counted.
 */
#include "core/common/clock.h"
#include "devserver/posters.h"
#include "features/discover/models/moment_notice.h"
#include "support/app_test.h"

namespace ondrel::test {
namespace {

using devserver::Posters;
using devserver::demo::me;

TEST(MomentNotices, ReadEachKindAndFallBackWhereTheRecordIsSilent)
{
    // A record with nothing but an id gets a default in each field read here: a like, by an
    // unknown user, just now, tied to no moment.
    const MomentNotice like = MomentNotice::fromRecord(QJsonObject{{"id", 1}});
    EXPECT_EQ(like.username, "未知用户");
    EXPECT_EQ(like.noticeType, MomentNotice::Like);
    EXPECT_EQ(like.actionText, "赞了你的动态");
    EXPECT_EQ(like.time, "刚刚");
    EXPECT_EQ(like.postItemId, "");

    // The kind arrives here as the text "3" under actionType and below as the number 2 under
    // noticeType; both are read. The numeric dynamicId 9 becomes the text "9".
    const MomentNotice reply = MomentNotice::fromRecord(
        QJsonObject{{"actionType", "3"}, {"senderNickname", "阿明"}, {"commentContent", "原评论"}, {"dynamicId", 9}});
    EXPECT_EQ(reply.actionText, "回复了你的评论");
    EXPECT_EQ(reply.content, "原评论") << "a reply without its own text shows the comment";
    EXPECT_EQ(reply.username, "阿明");
    EXPECT_EQ(reply.postItemId, "9");

    const MomentNotice comment = MomentNotice::fromRecord(QJsonObject{
        {"noticeType", 2}, {"commentContent", "好看"}, {"posterId", 5}, {"poster", QJsonObject{{"id", "7"}}}});
    EXPECT_EQ(comment.content, "好看");
    EXPECT_EQ(comment.postItemId, "7") << "the moment's own id comes first";
}

TEST(MomentNotices, AVideoSnapshotComesBeforeThePicturesAndOnlyAJsonListGivesAPicture)
{
    // Web addresses gain a query that asks for a small snapshot or a resized picture, while the
    // file address comes back unchanged. Of two listed pictures the first is used, and addresses
    // merely joined by a comma give none.
    const QList<std::pair<QJsonObject, QString>> cases{
        {{{"invitationVideo", "https://v/a.mp4"}, {"invitationVp", "[\"https://p/1.jpg\"]"}},
         "https://v/a.mp4?x-oss-process=video/snapshot,t_1000,f_jpg,w_400,m_fast"},
        {{{"invitationVp", "[\"https://p/1.jpg\",\"https://p/2.jpg\"]"}},
         "https://p/1.jpg?x-oss-process=image/resize,w_400/format,webp/quality,q_80"},
        {{{"invitationVp", "[\"file:///etc/hosts\"]"}}, "file:///etc/hosts"},
        {{{"invitationVp", "https://p/1.jpg,https://p/2.jpg"}}, ""},
        {{{"invitationVp", "[]"}}, ""},
        {{}, ""},
    };
    for (const auto& [poster, thumbnail] : cases)
        EXPECT_EQ(noticeThumbnail(poster), thumbnail) << Json(poster).encode().toStdString();
}

class Notices : public AppTest {
protected:
    Notices() : AppTest(Seed::Everything) {}

    // A reference to the server's live state: what a test changes here shows in the next answer,
    // without the app being told.
    Posters& posters() { return server.state<Posters>(); }

    void open()
    {
        routerProvider().push("/my_orbiel_messages");
        WAIT_FOR(location() == "/my_orbiel_messages");
    }

    QPoint middle() { return find("通知消息列表").area.center(); }

    /// The moment of `me` that the demonstration's notices are about.
    Posters::Poster& mine()
    {
        // The result is dereferenced unchecked, so the moment must still exist. Take what is
        // needed from it before removing it.
        return *std::ranges::find(posters().all, QString("新的一周，加油"), &Posters::Poster::content);
    }
};

TEST_F(Notices, ShowTheThreeKindsPageByPageAndClearOnce)
{
    // 45 in all: pages of 20, 20 and 5.
    for (int index = 0; index < 42; ++index)
        posters().notices.prepend(
            {90000 + index, me, devserver::demo::su, Posters::Like, mine().id, {}, {}, nowMs() - 10 * 3'600'000});
    // The extra notices are in place before sign-in, so the first page is already cut from all 45.
    launchSignedIn(narrowWindow);
    open();
    ASSERT_TRUE(sees("回复了你的评论"));
    EXPECT_TRUE(isShown("我也觉得"));
    EXPECT_TRUE(isShown("评论了你的动态"));
    EXPECT_TRUE(isShown("看起来很有精神"));
    WAIT_FOR(server.requestCount("/dynamic/notice/clear") == 1);
    EXPECT_EQ(server.lastRequest("/dynamic/notice/clear").method, "DELETE");

    // How far one turn scrolls is not fixed, so this turns until the third request, but at most 40
    // times; the wait below reports a failure to get there. Settling lets one page arrive before
    // the next turn.
    for (int turn = 0; turn < 40 && server.requestCount("/dynamic/notice/page") < 3; ++turn) {
        wheel(middle(), -10);
        settle();
    }
    WAIT_FOR(server.requestCount("/dynamic/notice/page") == 3);
    // The list is now at its end with 20 + 20 + 5 rows. Ten more turns would bring out a fourth
    // request if the short page did not end the paging.
    for (int turn = 0; turn < 10; ++turn)
        wheel(middle(), -10);
    settle();
    EXPECT_EQ(server.requestCount("/dynamic/notice/page"), 3);
    EXPECT_EQ(server.requestCount("/dynamic/notice/clear"), 1);
    EXPECT_EQ(server.lastRequest("/dynamic/notice/page").query["pageNo"].text(), "3");
}

TEST_F(Notices, TheClearHoldsNothingGoesOnceAndAPageOfAnotherShapeKeepsTheRows)
{
    // The first page shows while the clear is still on its way.
    server.faults().stall("/dynamic/notice/clear");
    launchSignedIn(narrowWindow);
    open();
    ASSERT_TRUE(sees("回复了你的评论"));
    // The rows were seen above while this request was still unanswered, so the list cannot be
    // waiting for it.
    WAIT_FOR(server.faults().stalledCount("/dynamic/notice/clear") == 1);
    server.faults().clear();

    // A pull brings page 1 again, but no second clear; a page without a list of records leaves the rows.
    for (const QJsonObject& answer : {QJsonObject(), QJsonObject{{"total", 3}}, QJsonObject{{"records", "x"}}}) {
        // Counted anew for each answer. The drag is repeated until a request goes out, which may
        // make more than one, hence "greater than" and not an exact number.
        const int asked = server.requestCount("/dynamic/notice/page");
        server.faults().answer("/dynamic/notice/page", answer);
        WAIT_FOR((drag(middle(), {0, 200}), server.requestCount("/dynamic/notice/page") > asked));
        // Without this the rows could be checked before the odd answer has arrived, and the check
        // would prove nothing.
        settle();
        EXPECT_TRUE(isShown("回复了你的评论")) << Json(answer).encode().toStdString();
    }
    server.faults().clear();
    const int asked = server.requestCount("/dynamic/notice/page");
    WAIT_FOR((drag(middle(), {0, 200}), server.requestCount("/dynamic/notice/page") > asked));
    ASSERT_TRUE(sees("回复了你的评论"));
    settle();
    EXPECT_EQ(server.requestCount("/dynamic/notice/clear"), 1);
}

TEST_F(Notices, AnEmptyPageEndsThePagingWhateverTheTotalSays)
{
    // Page 1 has 20 records and any other page none, yet the total stays 50. Going by the total, a
    // third page would be due after 40; the empty second page must stop it.
    server.faults().script("/dynamic/notice/page", [](const devserver::Request& request) {
        QJsonArray records;
        if (request.query["pageNo"].integer() == 1)
            for (int index = 0; index < 20; ++index)
                records.append(QJsonObject{{"id", index}, {"operatorNickName", QString("翎友%1").arg(index)}});
        return devserver::Response::ok(QJsonObject{{"records", records}, {"total", 50}});
    });
    launchSignedIn(narrowWindow);
    open();
    ASSERT_TRUE(sees("翎友0"));
    WAIT_FOR((wheel(middle(), -10), server.requestCount("/dynamic/notice/page") == 2));
    for (int turn = 0; turn < 10; ++turn)
        wheel(middle(), -10);
    settle();
    EXPECT_EQ(server.requestCount("/dynamic/notice/page"), 2);
}

TEST_F(Notices, AFirstPageWithoutDataStillClearsAndTheClearOutlivesThePage)
{
    // A success with null data: no notices, no further page, and the clear all the same.
    server.faults().answer("/dynamic/notice/page", QJsonValue(), 1);
    launchSignedIn(narrowWindow);
    open();
    ASSERT_TRUE(sees("暂无通知消息"));
    WAIT_FOR(server.requestCount("/dynamic/notice/clear") == 1);
    settle();
    EXPECT_EQ(server.requestCount("/dynamic/notice/page"), 1);
    routerProvider().pop();

    // Back to the own feed before the clear has answered: once it has, the feed asks again about unread notices.
    routerProvider().push("/orbiel?isSelf=true");
    ASSERT_TRUE(sees("我的翎圈"));
    // Stalled only now, after the first visit's clear has gone through, so the one held is that of
    // the second visit.
    server.faults().stall("/dynamic/notice/clear");
    open();
    WAIT_FOR(server.faults().stalledCount("/dynamic/notice/clear") == 1);
    routerProvider().pop();
    WAIT_FOR(location() != "/my_orbiel_messages");
    // The feed may send requests of its own on return. They have to be in before the count is
    // taken, so that the rise after the release comes from the clear.
    settle();
    const int asked = server.requestCount("/dynamic/notice/hasNoRead");
    server.faults().release();
    WAIT_FOR(server.requestCount("/dynamic/notice/hasNoRead") > asked);
    EXPECT_TRUE(std::ranges::none_of(posters().notices,
                                     [](const Posters::Notice& notice) { return notice.owner == me && !notice.read; }));
}

TEST_F(Notices, ANoticeOpensItsMomentWhereAReplyGoesToTheComment)
{
    launchSignedIn(narrowWindow);
    open();
    click("评论了你的动态");
    ASSERT_TRUE(sees("动态详情"));
    ASSERT_TRUE(sees("新的一周，加油"));
    // The id asked for is the moment's, not the notice's.
    EXPECT_EQ(server.lastRequest("/poster/get").query["id"].text(), QString::number(mine().id));

    // A tap on another's comment replies to it; the next comment is top-level again.
    const qint64 commentId = mine().comments.first().id;
    click("看起来很有精神");
    ASSERT_TRUE(sees("回复 夏小满*"));
    type("谢谢夸奖");
    click("发送");
    ASSERT_TRUE(sees("发送成功"));
    EXPECT_EQ(server.lastRequest("/poster/comment/add").body["superiorId"].text(), QString::number(commentId));
    // The star stands for whatever text comes before the reply in its row.
    ASSERT_TRUE(sees("*谢谢夸奖"));
    EXPECT_EQ(mine().comments.last().text, "谢谢夸奖");

    // Deleting one's own comment asks first.
    click("*谢谢夸奖");
    ASSERT_TRUE(sees("是否确定删除此评论?"));
    click("确定");
    ASSERT_TRUE(sees("删除成功"));
    EXPECT_FALSE(isShown("*谢谢夸奖"));
    EXPECT_NE(mine().comments.last().text, "谢谢夸奖");
}

TEST_F(Notices, TheFeedShowsWhatTheNoticesToldOfOnceTheyClose)
{
    launchSignedIn(narrowWindow);
    routerProvider().push("/orbiel");
    ASSERT_TRUE(sees("新的一周，加油"));
    // The comment and its notice are added separately, as both lists are edited directly. The feed
    // loaded before either existed, so it can show the comment only by loading again.
    mine().comments.append(
        {.id = 99001, .discussant = devserver::demo::su, .text = "周末一起跑步", .createTime = nowMs()});
    posters().notices.append(
        {99002, me, devserver::demo::su, Posters::Commented, mine().id, "周末一起跑步", {}, nowMs()});

    click("* 条新消息");
    WAIT_FOR(location() == "/my_orbiel_messages");
    ASSERT_TRUE(sees("周末一起跑步"));
    routerProvider().pop();
    WAIT_FOR(location() == "/orbiel");
    // No pull is made here: closing the notices is enough to bring the feed up to date.
    ASSERT_TRUE(sees("*周末一起跑步"));
}

TEST_F(Notices, AGoneMomentAndAFailedLoadEachSayWhyAndReloadRecovers)
{
    launchSignedIn(narrowWindow);
    open();
    ASSERT_TRUE(sees("赞了你的动态"));

    // Fails once only, so the reload below gets a proper answer.
    server.faults().fail("/poster/get", "服务器开小差了", 500, 1);
    click("赞了你的动态");
    ASSERT_TRUE(sees("加载失败，请重试"));
    click("重新加载");
    ASSERT_TRUE(sees("新的一周，加油"));
    EXPECT_FALSE(isShown("加载失败，请重试"));

    // The id is taken first, since mine() can no longer find the moment once it is removed. The
    // notice stays in the list and can still be clicked.
    const qint64 id = mine().id;
    posters().all.removeIf([id](const Posters::Poster& each) { return each.id == id; });
    click("返回");
    WAIT_FOR(location() == "/my_orbiel_messages");
    settle();
    click("赞了你的动态");
    ASSERT_TRUE(sees("动态不存在或已被删除"));
    EXPECT_TRUE(isShown("重新加载"));
}

} // namespace
} // namespace ondrel::test
