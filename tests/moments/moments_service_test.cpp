/*
 * Drives the moments API functions against the dev server and checks both sides: what the app gets
 * back and which request reached the server. The fixture stores moments by four users before each
 * test; the app signs in as `me`, while `as` sends requests in a chosen user's name. Service calls
 * return the inner data, `as` the whole answer with its code. The last tests swap in odd or
 * failing answers and fetch video covers.
 */
#include "core/network/api_exception.h"
#include "core/network/downloader.h"
#include "devserver/posters.h"
#include "services/api/moments_api_service.h"
#include "services/moments/poster_records.h"
#include "support/world_test.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace ondrel::test {

using namespace MomentsApiService;
using devserver::UserId;

namespace {

class MomentsService : public WorldTest {
protected:
    static constexpr UserId sharer = me + 5;
    static constexpr UserId loner = me + 6;

    MomentsService()
    {
        // Of the two strangers, the sharer alone is set to let his last ten moments be seen; the
        // loner keeps the default and shows none.
        server.accounts().at(sharer).profile["allowStrangerViewRecentTen"] = true;
        // The last argument orders the moments in time. The loner's is the newest at 5000, so it
        // would head the feed if it were let through.
        mine = QString::number(posters.add(me, "我的", {"http://a/m.jpg"}, 1000).id);
        theirs = QString::number(posters.add(peer, "朋友的", {"http://a/p.jpg"}, 2000).id);
        // Twelve, two more than the ten that a stranger may see.
        for (int index = 0; index < 12; ++index)
            posters.add(sharer, QString("陌生人 %1").arg(index), {}, 3000 + index);
        posters.add(loner, "不给看", {}, 5000);
    }

    /// Another user's request, straight to the server.
    Json as(UserId user, const QByteArray& method, const QString& path, const QJsonObject& body = {})
    {
        // The request bypasses the app's client and carries a token of its own, so the app stays
        // signed in as `me`.
        QNetworkRequest request(QUrl(server.apiUrl() + path));
        request.setRawHeader("accesstoken", server.accounts().issueTokens(user).accessToken.toUtf8());
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkReply* reply = m_network.sendCustomRequest(request, method, Json(body).toUtf8());
        // Waits until the reply is in; reading earlier would parse an unfinished body.
        EXPECT_TRUE(eventually([reply] { return reply->isFinished(); }));
        return Json::parse(reply->readAll());
    }

    static QStringList textsOf(const Json& page)
    {
        QStringList texts;
        for (const PosterDTO& poster : PosterPageResult::fromJson(page).records)
            texts.append(poster.invitationText);
        return texts;
    }

    PosterDTO detail(const QString& id) { return PosterDTO::fromJson(await(getMomentDetail(id))); }

    devserver::Posters& posters = server.state<devserver::Posters>();
    QString mine, theirs;

private:
    // Parent of the replies, which are deleted with it.
    QNetworkAccessManager m_network;
};

} // namespace

TEST_F(MomentsService, FeedsShowFriendsAndStrangersOnlyAsTheyShare)
{
    launchSignedIn();
    // The main feed also carries what strangers share, for the client to filter out.
    const Json feed = await(fetchFriendMoments("", 1, 15));
    // An empty friend id is left out of the query, not sent empty.
    EXPECT_FALSE(server.lastRequest("/poster/friend/page").query.contains("friendUserId"));
    EXPECT_EQ(server.lastRequest("/poster/friend/page").query["pageSize"].text(), "15");
    // One of `me`, one of the peer and ten of the sharer's twelve.
    EXPECT_EQ(textsOf(feed).size(), 14);
    EXPECT_EQ(textsOf(feed).first(), "陌生人 11");
    EXPECT_FALSE(textsOf(feed).contains("不给看"));
    EXPECT_EQ(PosterPageResult::fromJson(feed).pages, 1);

    EXPECT_EQ(textsOf(await(fetchFriendMoments(QString::number(sharer), 1, 15))).size(), 10);
    EXPECT_EQ(server.lastRequest("/poster/friend/page").query["friendUserId"].text(), QString::number(sharer));
    EXPECT_TRUE(textsOf(await(fetchFriendMoments(QString::number(loner), 1, 15))).isEmpty());
    EXPECT_EQ(textsOf(await(fetchFriendMoments(QString::number(peer), 1, 15))), QStringList{"朋友的"});
    const PosterPageResult second =
        PosterPageResult::fromJson(await(fetchFriendMoments(QString::number(sharer), 2, 4)));
    EXPECT_EQ(second.current, 2);
    // Ten visible moments at four a page make 4 + 4 + 2, so three pages.
    EXPECT_EQ(second.pages, 3);

    // The author, his name and his picture come with each moment.
    const PosterDTO own = detail(mine);
    EXPECT_EQ(own.posterId, QString::number(me));
    EXPECT_EQ(own.nickName, server.accounts().at(me).nickName());
    EXPECT_EQ(own.images(), QStringList{"http://a/m.jpg"});

    await(publishMoment(QString::number(me), "新的", R"(["http://a/1.jpg","http://a/2.jpg"])", ""));
    EXPECT_EQ(server.lastRequest("/poster/add").body["issueCity"].optText(), "");
    // Newest first, so the moment just published heads the list.
    const PosterDTO published = PosterPageResult::fromJson(await(fetchFriendMoments("", 1, 15))).records.first();
    EXPECT_EQ(published.invitationText, "新的");
    EXPECT_EQ(published.images(), (QStringList{"http://a/1.jpg", "http://a/2.jpg"}));
}

TEST_F(MomentsService, LikesAndCommentsReachTheMomentAndNotifyItsAuthor)
{
    launchSignedIn();
    // The answer is the new state, not success: the second call takes the like back and gives
    // false.
    EXPECT_TRUE(await(toggleLikeMoment(theirs)));
    EXPECT_EQ(server.lastRequest("/poster/like").query["posterId"].text(), theirs);
    PosterDTO liked = detail(theirs);
    EXPECT_TRUE(liked.isLiked);
    EXPECT_EQ(liked.likesNumber, 1);
    EXPECT_EQ(liked.likeUsers.first().id, QString::number(me));
    EXPECT_FALSE(await(toggleLikeMoment(theirs)));
    EXPECT_EQ(detail(theirs).likesNumber, 0);

    const PosterComment comment =
        PosterComment::fromJson(await(addMomentComment(theirs, QString::number(me), "0", "真好看")));
    EXPECT_EQ(comment.discussText, "真好看");
    EXPECT_EQ(comment.posterId, theirs);
    // Compared as a whole, so a missing or added key fails; discussImages goes along even when
    // empty.
    EXPECT_EQ(server.lastRequest("/poster/comment/add").body, Json(QJsonObject{{"posterId", theirs},
                                                                               {"discussantId", QString::number(me)},
                                                                               {"superiorId", "0"},
                                                                               {"discussText", "真好看"},
                                                                               {"discussImages", ""}}));
    const Json reply = as(peer, "POST", "/poster/comment/add",
                          {{"posterId", theirs}, {"superiorId", comment.id}, {"discussText", "谢谢"}});
    EXPECT_EQ(reply["code"].integer(), 200);
    const PosterDTO commented = detail(theirs);
    // Replies count too, but the list holds top comments alone, with the reply among the children
    // of its parent.
    EXPECT_EQ(commented.commentsNumber, 2);
    ASSERT_EQ(commented.posterComments.size(), 1);
    EXPECT_EQ(commented.posterComments[0].children.first().discussText, "谢谢");

    // Each of another user's like, comment and reply tells the author once; his own tell nobody.
    const auto noticesOf = [this](UserId owner) {
        return std::ranges::count_if(posters.notices, [owner](const auto& notice) { return notice.owner == owner; });
    };
    // The like and the comment. Taking the like back changes nothing here, and the author's reply
    // to `me` leaves `me` without a notice, since the moment is not his.
    EXPECT_EQ(noticesOf(peer), 2);
    EXPECT_EQ(noticesOf(me), 0);
    const QString peerComment = PosterComment::fromJson(as(peer, "POST", "/poster/comment/add",
                                                           {{"posterId", mine}, {"discussText", "周末去哪了"}})["data"])
                                    .id;
    // An author's comment on his own moment, which must not raise the count below.
    await(addMomentComment(mine, QString::number(me), peerComment, "爬山"));
    as(peer, "POST", "/poster/comment/add",
       {{"posterId", mine}, {"superiorId", peerComment}, {"discussText", "下次叫我"}});
    as(peer, "POST", "/poster/like?posterId=" + mine);
    EXPECT_EQ(noticesOf(me), 3);

    // The notices of `me`, newest first, and read once cleared.
    EXPECT_EQ(await(unreadNoticeCount()), 3);
    // True means that unread notices exist, contrary to how the name reads.
    EXPECT_TRUE(await(hasNoReadNotice()));
    const Json page = await(fetchMomentsNoticePage(1));
    EXPECT_EQ(server.lastRequest("/dynamic/notice/page").query["pageSize"].text(), "20");
    EXPECT_EQ(page["total"].integer(), 3);
    const QList<Json> records = page["records"].items();
    ASSERT_EQ(records.size(), 3);
    // The like came last and so stands first; 1 is its type and 3 that of a reply, whose text has
    // a field apart from the comment's.
    EXPECT_EQ(records[0]["noticeType"].integer(), 1);
    EXPECT_EQ(records[1]["noticeType"].integer(), 3);
    EXPECT_EQ(records[1]["replyCommentContent"].text(), "下次叫我");
    EXPECT_EQ(records[2]["commentContent"].text(), "周末去哪了");
    EXPECT_EQ(records[2]["poster"]["invitationText"].text(), "我的");
    await(clearMomentsNotice());
    EXPECT_EQ(server.lastRequest("/dynamic/notice/clear").method, "DELETE");
    EXPECT_EQ(await(unreadNoticeCount()), 0);
    EXPECT_FALSE(await(hasNoReadNotice()));
}

TEST_F(MomentsService, OnlyAuthorsDeleteAndDeletedMomentsAnswerNone)
{
    launchSignedIn();
    // The peer's request goes around the service, so the comment must be taken out of the data of
    // the whole answer.
    const QString peerOnHis = PosterComment::fromJson(as(peer, "POST", "/poster/comment/add",
                                                         {{"posterId", theirs}, {"discussText", "他的"}})["data"])
                                  .id;
    const QString peerOnMine = PosterComment::fromJson(as(peer, "POST", "/poster/comment/add",
                                                          {{"posterId", mine}, {"discussText", "在我这"}})["data"])
                                   .id;
    as(me, "POST", "/poster/comment/add", {{"posterId", mine}, {"superiorId", peerOnMine}, {"discussText", "回复"}});

    // Another's comment on another's moment stays; the moment's author removes any comment, with its replies.
    EXPECT_THROW(await(deleteMomentComment(peerOnHis)), ApiException);
    EXPECT_EQ(detail(theirs).commentsNumber, 1);
    await(deleteMomentComment(peerOnMine));
    EXPECT_EQ(server.lastRequest("/poster/comment/delete").query["commentId"].text(), peerOnMine);
    // From two to none: the reply of `me` goes with the comment it answers.
    EXPECT_EQ(detail(mine).commentsNumber, 0);

    EXPECT_THROW(await(deleteMoment(theirs)), ApiException);
    await(deleteMoment(mine));
    EXPECT_EQ(server.lastRequest("/poster/delete").query["id"].text(), mine);
    // Reading or commenting on a deleted moment gives no data and no error, while liking it
    // throws.
    EXPECT_FALSE(await(getMomentDetail(mine)).isPresent());
    EXPECT_FALSE(await(addMomentComment(mine, QString::number(me), "0", "还在吗")).isPresent());
    EXPECT_THROW(await(toggleLikeMoment(mine)), ApiException);
}

TEST_F(MomentsService, OddAnswersGiveNoneFalseOrAFailure)
{
    launchSignedIn();
    // A success whose data is null is none, but a record that holds a "code" of its own is a record.
    server.faults().answer("/poster/get", QJsonObject{{"id", "p"}, {"code", 3}, {"data", "x"}}, 1);
    EXPECT_EQ(detail("p").id, "p");
    // An array cannot be a record, so it is a failure and not none.
    server.faults().answer("/poster/get", QJsonArray{1}, 1);
    EXPECT_THROW(await(getMomentDetail("p")), ApiException);
    server.faults().answer("/poster/friend/page", QJsonValue(), 1);
    EXPECT_FALSE(await(fetchFriendMoments("", 1, 15)).isPresent());

    // The text "true", a number and null give false without an error; they do not count as the
    // bool true.
    for (const QJsonValue& answer : {QJsonValue("true"), QJsonValue(1), QJsonValue()}) {
        server.faults().answer("/poster/like", answer, 1);
        EXPECT_FALSE(await(toggleLikeMoment(theirs)));
    }
    // The path covers the three notice requests made below. The reads fall back to false and 0,
    // but clearing throws, so a caller can tell that it did not happen.
    server.faults().fail("/dynamic/notice");
    EXPECT_FALSE(await(hasNoReadNotice()));
    EXPECT_EQ(await(unreadNoticeCount()), 0);
    EXPECT_THROW(await(clearMomentsNotice()), ApiException);

    // An id cannot lead elsewhere.
    server.faults().clear();
    // Pasted in unescaped, this would add a second id to the query; the whole text must arrive as
    // one value.
    await(getMomentDetail("1&id=2/.."));
    EXPECT_EQ(server.lastRequest("/poster/get").query["id"].text(), "1&id=2/..");
}

TEST_F(MomentsService, VideoCoversComeAtTheWidthAsked)
{
    launchSignedIn();
    QObject owner;
    const QString clip = devserver::demo::publishSample(server, "clip.mp4");
    for (const int width : {1080, 400}) {
        const QString cover = clip + QString("?x-oss-process=video/snapshot,t_1000,f_jpg,w_%1,m_fast").arg(width);
        // Measures the decoded picture, not the address. Data that cannot be decoded gives a null
        // QImage of width 0, which fails as well.
        EXPECT_EQ(QImage::fromData(await(Downloader::bytes(&owner, cover))).width(), width);
    }
}

} // namespace ondrel::test
