/*
 * Fills the client's database with a very long group chat and opens its history search on it. The
 * member list comes as a prepared answer from the devserver, while the messages are written
 * straight into the local store after the launch. The test then types a search, switches to the
 * picture grid and scrolls it, checking that both reach the whole history.
 */
#include "core/database/app_database.h"
#include "core/database/message_store.h"
#include "devserver/files.h"
#include "devserver/pictures.h"
#include "features/contacts/history_results.h"
#include "shared/kit/layout.h"
#include "support/world_test.h"

namespace ondrel::test {
namespace {

constexpr int messageCount = 100'000;
constexpr int memberCount = 10'000;
constexpr qint64 groupId = 4343;
// Member ids run from 30,000 to 39,999.
constexpr devserver::UserId firstMember = 30'000;

/// A group of 10,000 whose chat holds 100,000 messages, every fifth a picture.
class HistoryLoad : public WorldTest {
protected:
    HistoryLoad()
    {
        world.createGroup("万人群", me, {peer}, groupId);
        // The group itself is created with the peer alone; the 10,000 members exist only in this
        // answer.
        QJsonArray members;
        for (qint64 id = firstMember; id < firstMember + memberCount; ++id)
            members.append(QJsonObject{{"id", id}, {"nickName", "成员" + QString::number(id)}});
        // Made beforehand, since the devserver shares the thread that is measured.
        server.faults().respond("/group/members/" + QString::number(groupId), devserver::Response::ok(members));
    }

    void storeHistory()
    {
        const QString picture =
            devserver::publishPicture(server, "p.jpg", [] { return devserver::paintLandscape(2, {160, 120}); });
        // All 20,000 picture messages share one published file, so only their number weighs on the
        // grid.
        const QString content = Json(QJsonObject{{"url", picture}, {"thumbUrl", picture}}).encode();
        const QString owner = QString::number(me);
        QList<MessageEntity> page;
        for (int number = 1; number <= messageCount; ++number) {
            const bool isPicture = number % 5 == 0;
            // Messages lie one minute apart and end now: number 100,000 is the newest, number 1 is
            // 99,999 minutes old, about 69 days.
            const qint64 time = nowMs() - qint64(messageCount - number) * 60'000;
            page.append({.userId = owner,
                         .messageId = QString::number(50'000'000 + number),
                         .sessionId = "group_" + QString::number(groupId),
                         .sendId = QString::number(firstMember + number % memberCount),
                         .recvId = QString::number(groupId),
                         .type = isPicture ? "image" : "text",
                         .content = isPicture ? content : QString("第%1条 今天的进度同步一下").arg(number),
                         .timestamp = time,
                         .isRead = true,
                         .messageType = isPicture ? 1 : 0,
                         .sendTime = time,
                         .seqNo = number});
            // Five writes of 20,000 rows cover the history. messageCount has to stay a multiple of
            // this size, since a shorter last page would not be written. The exchange hands the
            // page over and leaves an empty one for the next round.
            if (page.size() == 20'000)
                await(db().write(store::saveMessages, std::exchange(page, {}),
                                 store::SaveOptions{.isHistorySync = true}));
        }
    }
};

TEST_F(HistoryLoad, SearchingOnEachKeystrokeAndTheGridOfPicturesReachTheWholeHistory)
{
    launchSynced();
    storeHistory();
    routerProvider().push(Path("/search_chat_history").with("sessionId", "group_" + QString::number(groupId)));
    ASSERT_TRUE(sees("快速搜索群聊内容"));
    settle();

    type("进度同步");
    // Number 100,000 is a picture, as it divides by five, so 99,999 is the newest text that
    // matches.
    ASSERT_TRUE(sees("第99999条 今天的进度同步一下"));
    ASSERT_TRUE(sees("成员39999"));
    click("图片与视频");
    // The grid must hold all 20,000 pictures, not just a first page; the check for an empty list
    // guards first().
    WAIT_FOR(!descendantsOf<HistoryMediaGrid>(mainWindow()).isEmpty() &&
             descendantsOf<HistoryMediaGrid>(mainWindow()).first()->messages().size() == messageCount / 5);
    ASSERT_TRUE(sees("[图片]"));
    for (int notch = 0; notch < 20; ++notch)
        wheel(find("[图片]").area.center(), -5);
    settle();
}

} // namespace
} // namespace ondrel::test
