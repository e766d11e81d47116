/*
 * Exercises the message list of an open chat: read reports, paging back, gaps in the history, a
 * steady scroll position, quotes, pictures and selection. Tests fill the server's history either
 * before the launch, to be fetched, or after it, to arrive live, and then compare the painted
 * texts, the list's rows, the database and the requests made. The list holds its messages newest
 * first, while the server's ids run oldest first, so an index means opposite ends in the two.
 */
#include "chat/chat_test.h"
#include "core/database/app_database.h"
#include "core/database/message_store.h"
#include "services/message/chat_sender.h"

namespace ondrel::test {

namespace {

class Reading : public ChatTest {
protected:
    static void scrollUpTo(const QString& text)
    {
        // The comma expression turns the wheel at every poll and then looks for the text. The
        // extra parentheses keep the macro from taking it as two arguments.
        WAIT_FOR((wheel(list().mapTo(mainWindow(), list().rect().center()), 3), !inChat(text).isNull()));
    }

    /// Without a glide, so that the list stands still afterwards.
    static void nudgeUp(int pixels)
    {
        QWheelEvent event({}, {}, {0, pixels}, {0, 1}, Qt::NoButton, {}, Qt::ScrollUpdate, false);
        QCoreApplication::sendEvent(list().viewport(), &event);
    }
};

} // namespace

TEST_F(Reading, OpeningClearsTheBadgeAndReportsEachNewMessage)
{
    launchSynced();
    fillHistory(chat, 3);
    WAIT_FOR(session(chat).unreadCount == 3 && messages(chat).size() == 3);
    // Forgets the requests of the launch, so that the count of zero further down speaks of the
    // opening alone: the three messages are stored already and need no history.
    server.clearRequests();
    open(chat);
    WAIT_FOR(server.requestCount("/session/read") > 0 && !inChat("第2条").isNull());
    EXPECT_EQ(session(chat).unreadCount, 0);
    EXPECT_EQ(server.requestCount("/message/history"), 0);

    const qint64 id = world.send(peer, chat, {"还在吗"}).id;
    WAIT_FOR(server.lastRequest("/session/read").param("messageId").integer() == id);
    EXPECT_EQ(session(chat).unreadCount, 0);

    // The next opening has its first frame from memory.
    selectedSessionIdProvider().set({});
    settle();
    selectedSessionIdProvider().set(chat);
    // Checked without waiting, since the three old messages and the new one must be there at once.
    EXPECT_EQ(list().messages().size(), 4);
}

TEST_F(Reading, AChatThatIsNeverQuietStillMoves)
{
    launchSynced();
    open(chat);
    Timer chatter{[this] { fillHistory(chat, 1); }};
    // A message every 20 ms leaves no quiet moment, so a list that waited for one before updating
    // would never pass five rows.
    chatter.every(20ms);
    WAIT_FOR(list().messages().size() > 5);
}

TEST_F(Reading, TheHeaderFollowsThePeer)
{
    // Good for one request. The answer set later is met when the menu is opened, and must change
    // the header.
    server.faults().answer("/friend/find", QJsonObject{{"id", peer}, {"nickName", "小苏"}, {"online", true}}, 1);
    launchSynced();
    open(chat);
    ASSERT_TRUE(sees("在线"));
    server.faults().answer("/friend/find",
                           QJsonObject{{"id", peer}, {"isBanned", 1}, {"lastOfflineTime", "2020-01-02 03:04:05"}});
    click("更多");
    ASSERT_TRUE(sees("消息免打扰"));
    press(Qt::Key_Escape);
    ASSERT_TRUE(sees("最后离线时间：2020*"));
    ASSERT_TRUE(sees("该用户已被封禁"));
    click("通话");
    click("语音通话");
    ASSERT_TRUE(sees("该用户已被封禁，无法通话"));

    open("p2p_1_" + QString::number(me));
    ASSERT_TRUE(sees("官方客服"));
    EXPECT_FALSE(isShown("更多"));
}

TEST_F(Reading, ScrollsBackThroughEverythingPastPagesThatWereDeleted)
{
    fillHistory(chat, 200);
    launchSynced();
    QStringList deleted;
    // Takes the messages 60 to 129 out of the middle, leaving 130 of 200. Scrolling has to get
    // across a stretch with nothing to show.
    for (const qint64 id : world.messageIds(chat).mid(60, 70))
        deleted.append(QString::number(id));
    await(db().write(store::deleteMessagesWithBlacklist, QString::number(me), deleted));
    open(chat);
    scrollUpTo("第0条");
    EXPECT_EQ(list().messages().size(), 130);
    EXPECT_TRUE(server.lastRequest("/message/history").query.contains("minId"));
}

TEST_F(Reading, OpeningClosesAGapLongerThanOneAnswer)
{
    launchSynced();
    fillHistory(chat, 1);
    WAIT_FOR(messages(chat).size() == 1);
    // The 250 messages are sent while the program is closed, so the one stored row and the newest
    // page do not join up until the gap is filled.
    quit();
    fillHistory(chat, 250);
    launchSynced();
    open(chat);
    WAIT_FOR(messages(chat).size() == 251);
}

TEST_F(Reading, TheListStandsStillUnlessItIsAtTheBottom)
{
    fillHistory(chat, 80);
    launchSynced();
    open(chat);
    // Measuring starts once the first 30 rows are in and the oldest has its sequence number, so
    // that a late load cannot shift them.
    WAIT_FOR(!inChat("第79条").isNull() && list().messages().size() == 30 && list().messages().last().seqNo);
    nudgeUp(400);
    const auto parts = list().paintedParts();
    // Picks a text more than 150 pixels below the top of the list, and its position is the mark
    // for the checks that follow.
    const QString watched = std::ranges::find_if(parts, [](const PaintedPart& p) {
                                return p.text.endsWith(u'条') && p.area.top() > 150;
                            })->text;
    const int top = inChat(watched).top();

    // More than the window holds arrives below, and a message above and one below are recalled.
    for (int i = 0; i < 70; ++i)
        world.send(peer, chat, {QString("新%1").arg(i)});
    world.recall(peer, world.messageIds(chat)[79]);
    world.recall(peer, world.messageIds(chat)[62]);
    WAIT_FOR(list().messages().first().content == u"新69" && statuses(chat).count(MessageStatus::recalled) == 2);
    EXPECT_EQ(inChat(watched).top(), top);
    resizeWindow({1100, 600});
    EXPECT_EQ(inChat(watched).top(), top);

    // With every visible row deleted, it stays among their neighbours.
    QStringList visible;
    for (const MessageEntity& message : list().messages())
        if (!message.content.startsWith(u'新') && message.seqNo > 55)
            visible.append(message.messageId);
    await(db().write(store::deleteMessagesWithBlacklist, QString::number(me), visible));
    WAIT_FOR(inChat(watched).isNull());
    // The first message after the deleted rows is their nearest neighbour still present.
    EXPECT_FALSE(inChat("新0").isNull());

    say("到底了");
    // Sending goes to the bottom and ends the reading state; from then on new messages are
    // followed again.
    WAIT_FOR(!inChat("到底了").isNull() && !list().readingTime());
    world.send(peer, chat, {"跟上"});
    WAIT_FOR(!inChat("跟上").isNull());
}

TEST_F(Reading, AQuoteOfAStoredMessageOutsideTheListResolvesAndLeadsToIt)
{
    launchSynced();
    fillHistory(chat, 100);
    world.send(peer, chat, {"看这条", 0, {{"quoteMessageId", world.messageIds(chat)[5]}}});
    WAIT_FOR(contents(chat).contains("看这条"));
    open(chat);
    // The star allows for whatever stands before the quoted text. 第95条 does not match, because the
    // pattern needs 第 directly before the 5.
    click("*第5条");
    ASSERT_TRUE(sees("已定位到引用消息"));
    WAIT_FOR(!inChat("第5条").isNull() && inChat("看这条").isNull());
}

TEST_F(Reading, TheGalleryOpensAtTheTappedPictureAndNeverAtASendersPath)
{
    launchSynced();
    open(chat);
    // A message from the peer that names a local file in both fields. It counts among the three
    // rows but not in the gallery, which shows two.
    const Json planted = QJsonObject{{"localPath", picture(7)}, {"url", "file://" + picture(7)}};
    world.send(peer, chat, {planted.encode(), 1, {{"extraJson", QJsonObject{{"virtualSeqNo", 1}}}}});
    await(ChatSender::instance().sendImageMessage(chat, picture(1)));
    await(ChatSender::instance().sendImageMessage(chat, picture(2)));
    WAIT_FOR(list().messages().size() == 3 && list().messages().first().status == MessageStatus::sent);
    const auto parts = list().paintedParts();
    // Searches from the end for the picture painted last, expected to be number 2 of 2.
    const auto last =
        std::find_if(parts.rbegin(), parts.rend(), [](const PaintedPart& p) { return p.text.contains(u"图片"); });
    clickAt(list().mapTo(mainWindow(), last->area.center()));
    ASSERT_TRUE(sees("2*/*2"));
}

TEST_F(Reading, RecallsDeletesAndCollects)
{
    fillHistory(chat, 2);
    world.send(me, chat, {"说错了"});
    launchSynced();
    open(chat);
    choose("说错了", "撤回");
    ASSERT_TRUE(sees("撤回成功"));
    WAIT_FOR(!inChat("你撤回了一条消息").isNull());
    choose("第0条", "收藏");
    ASSERT_TRUE(sees("已收藏"));
    choose("第1条", "删除");
    ASSERT_TRUE(sees("消息已删除"));
    WAIT_FOR(inChat("第1条").isNull());

    server.clearRequests();
    // Fetches the history again from the server, which still has the message that was deleted
    // here; it must not come back.
    await(ChatSender::instance().repairGapBelow(chat, 3));
    EXPECT_EQ(server.requestCount("/message/history"), 1);
    EXPECT_FALSE(contents(chat).contains("第1条"));
}

TEST_F(Reading, ASelectedEchoIsDeletedUnderTheIdThatItGotMeanwhile)
{
    launchSynced();
    open(chat);
    // Keeps the message without its server id while it is selected. The release then changes the
    // id under the selection, and the deletion has to follow.
    server.faults().stall("/message/send");
    say("还在路上");
    choose("还在路上", "多选");
    server.faults().release();
    WAIT_FOR(list().messages().first().status == MessageStatus::sent);
    click("删除");
    ASSERT_TRUE(sees("已批量删除"));
    EXPECT_TRUE(messages(chat).isEmpty());
}

TEST_F(Reading, SelectsFiftyAtMostThenForwardsAndDeletesThem)
{
    launchSynced();
    fillHistory(chat, 60);
    WAIT_FOR(messages(chat).size() == 60);
    open(chat);
    choose("第59条", "多选");
    settle();
    // With 第59条 already chosen, the 50 clicks from 58 down to 9 would make 51, so the last is
    // refused. Ten of the 60 messages remain after the deletion.
    for (int i = 58; i >= 9; --i) {
        const QString text = QString("第%1条").arg(i);
        // Scrolls up 30 pixels at each poll until the row is low enough to click. A text that is
        // not painted gives a null rectangle with top 0, so it counts as not there yet.
        WAIT_FOR(inChat(text).top() > 150 || (nudgeUp(30), false));
        clickAt(inChat(text).center());
    }
    ASSERT_TRUE(sees("一次最多只能选择50条消息"));
    ASSERT_TRUE(sees("已选择 50/50 项"));
    click("转发");
    click("合并转发");
    ASSERT_TRUE(sees("选择*"));
    settle();
    // Leaves the forwarding page without sending; the selection must outlast it for the deletion.
    press(Qt::Key_Escape);
    click("删除");
    ASSERT_TRUE(sees("已批量删除"));
    EXPECT_EQ(messages(chat).size(), 10);
    ASSERT_TRUE(seesNo("已选择*"));
}

} // namespace ondrel::test
