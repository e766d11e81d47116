/*
 * Drives a signed-in client with one open chat against a server held in the same process, and
 * compares what the page shows, what the store holds and what the server received. The tests set a
 * fault on a request path (stall, answer, fail or drop), act through the page or through
 * ChatSender, and then wait with WAIT_FOR, because replies and pushes come in their own time.
 * Lists of stored messages run newest first, so first() is the row just written, while
 * world.messageIds runs oldest first. The table test at the end needs no server and checks how a
 * message is quoted and whether it can be forwarded.
 */
#include "chat/chat_test.h"
#include "features/message/chat/quote_preview.h"
#include "services/message/chat_sender.h"
#include "services/message/message_rules.h"

#include <QFile>

namespace ondrel::test {

using testing::Each;
using testing::ElementsAre;

namespace {

using Sending = OpenChatTest;

} // namespace

TEST_F(Sending, ShowsTheEchoAtOnceAndKeepsOneRowWhicheverCopyComesFirst)
{
    // Holding the request keeps the row in its sending state; without the stall the reply could
    // confirm it before the status is read.
    server.faults().stall("/message/send");
    say("  你好  ");
    WAIT_FOR(!inChat("你好").isNull());
    EXPECT_EQ(messages(chat).first().status, MessageStatus::sending);
    EXPECT_EQ(field().text(), "");
    WAIT_FOR(server.faults().stalledCount() == 1);
    EXPECT_TRUE(server.lastRequest("/message/send").wasEnciphered);
    server.faults().release();
    // A messageId that parses as a number is the sign that the reply has reached the row.
    WAIT_FOR(parseInteger(messages(chat).first().messageId).has_value());

    // The reply comes alone, and the pushed copy after it.
    const qint64 id = world.messageIds(chat).last() + 1;
    // The canned reply is used once and stores nothing on the server, so no push follows it. It
    // claims the id that the next stored message will get, and seqNo 3 fits after "在吗" at 1 and
    // "你好" at 2, so no gap appears.
    server.faults().answer("/message/send", QJsonObject{{"id", id}, {"seqNo", 3}}, 1);
    say("再见");
    WAIT_FOR(messages(chat).first().messageId == QString::number(id));
    // Stores the message for real, which pushes the second copy. The assertion guards the id
    // foretold above: with another id the two copies would rightly be two rows.
    ASSERT_EQ(world.send(me, chat, {"再见"}).id, id);
    // A later message serves as a marker. Once it is stored, the pushed copy sent before it has
    // had its turn, and a doubled "再见" would show in the list below.
    world.send(peer, chat, {"好"});
    WAIT_FOR(contents(chat).contains("好"));
    EXPECT_THAT(contents(chat), ElementsAre("好", "再见", "你好", "在吗"));
    EXPECT_THAT(statuses(chat), Each(MessageStatus::sent));
}

TEST_F(Sending, OwnChangesShowAtOnceWhilePushesWaitForAQuietMoment)
{
    // Pushed messages wait for a quiet moment that does not come during the test.
    setTimeScale(1000);
    // Returns whether the page shows the text at a moment when the store surely holds it, so false
    // means that the page is holding back and not that the push is late.
    const auto pushed = [&](const QString& text) {
        world.send(peer, chat, {text});
        EXPECT_TRUE(eventually([&] { return contents(chat).contains(text); }));
        // A read queued behind the chat's own, so that the list has had its chance to show the text.
        messages(chat);
        return !inChat(text).isNull();
    };
    ASSERT_FALSE(pushed("一"));
    // The user's own message refreshes the list at once, and that refresh reads the whole chat,
    // "一" included.
    say("我的");
    WAIT_FOR(!inChat("我的").isNull());
    EXPECT_FALSE(inChat("一").isNull()) << "what waited comes along";
    EXPECT_FALSE(pushed("二")) << "the next push waits again";
}

TEST_F(Sending, FetchesWhatAJumpInTheSequenceShowsToBeMissing)
{
    // The chat knows seqNo 1 and the reply says 3, so 2 must exist somewhere. The client has to
    // ask for what follows 1, and the canned history supplies it.
    server.faults().answer("/message/send", QJsonObject{{"id", 9005}, {"seqNo", 3}});
    server.faults().answer("/message/history",
                           QJsonArray{QJsonObject{{"id", 9004},
                                                  {"seqNo", 2},
                                                  {"sendId", peer},
                                                  {"content", "漏掉的"},
                                                  {"quoteMessageId", world.messageIds(chat).first()}}});
    say("你好");
    WAIT_FOR(!inChat("漏掉的").isNull());
    EXPECT_EQ(server.lastRequest("/message/history").query["afterSeqNo"].text(), "1");
    // Index 1 is the fetched row: seqNo 2 sorts just below the new message at 3. Its quote has to
    // survive the way from the history reply into the row.
    EXPECT_TRUE(list().messages()[1].extraJson->contains("quoteMessageId"));
}

TEST_F(Sending, AFailedReplyIsSentAgainWithItsQuote)
{
    choose("在吗", "引用");
    // The closing 1 limits the failure to one request, so that the resend below gets through.
    server.faults().fail("/message/send", "太频繁了", 500, 1);
    say("在的");
    ASSERT_TRUE(sees("发送失败: 太频繁了"));
    EXPECT_EQ(messages(chat).first().status, MessageStatus::failed);
    resend();
    ASSERT_TRUE(sees("发送成功"));
    EXPECT_EQ(lastSend()["quoteMessageId"].integer(), world.messageIds(chat).first());
    // Two rows in all, the opening message and the reply: sending again reuses the failed row and
    // adds none.
    EXPECT_THAT(statuses(chat), ElementsAre(MessageStatus::sent, MessageStatus::sent));
}

TEST_F(Sending, NineOfTwelvePicturesGoAndTheOneThatFailedIsUploadedAgain)
{
    QStringList paths;
    for (int i = 0; i < 12; ++i)
        paths.append(picture(i));
    // With the uploads held, the nine rows stay in the uploading state together and can be
    // counted.
    server.faults().stall("/image/upload");
    click("发送图片");
    chooseFiles(paths);
    ASSERT_TRUE(sees("最多只能选择9张图片"));
    WAIT_FOR(statuses(chat).count(MessageStatus::uploading) == 9);
    // Set before the release, so that one of the held uploads meets the failure. The count of 1
    // lets the other eight pass.
    server.faults().fail("/image/upload", "存储已满", 500, 1);
    server.faults().release();
    ASSERT_TRUE(sees("发送图片失败: 存储已满"));
    // Nine sent rows are eight pictures and the opening message; the tenth row is the picture that
    // failed.
    WAIT_FOR(statuses(chat).count(MessageStatus::sent) == 9 && messages(chat).size() == 10);

    const auto rows = messages(chat);
    // Which of the nine uploads fails is not fixed, so the row is found by its status and not by
    // its place.
    const auto failed = std::ranges::find(rows, MessageStatus::failed, &MessageEntity::status);
    ASSERT_NE(failed, rows.end());
    EXPECT_EQ(await(ChatSender::instance().resendMessage(*failed)), "发送成功");
    // Nine first attempts and one repeat: the resend uploads only its own picture.
    EXPECT_EQ(server.requestCount("/image/upload"), 10);
    // The test pictures differ in width, so nine distinct widths show that each row went out with
    // its own picture and none was sent twice.
    QSet<qint64> widths;
    for (const MessageEntity& row : messages(chat).first(9))
        widths.insert(Json::parse(row.content)["w"].integer());
    EXPECT_EQ(widths.size(), 9);
    EXPECT_THAT(statuses(chat), Each(MessageStatus::sent));
}

TEST_F(Sending, AnUploadOutlivesItsChatAndARecallOfAnotherMessage)
{
    server.faults().stall("/image/upload");
    click("发送图片");
    chooseFiles({picture(1)});
    // The upload must have reached the server before the recall and the closing, or neither would
    // happen during it.
    WAIT_FOR(server.faults().stalledCount() == 1);
    world.recall(peer, world.messageIds(chat).first());
    WAIT_FOR(statuses(chat).contains(MessageStatus::recalled));
    // Clearing the selection closes the chat, so whatever finishes the upload cannot belong to the
    // page.
    selectedSessionIdProvider().set({});
    settle();
    server.faults().release();
    // Newest first: the picture is sent, and the recall has touched only the opening message below
    // it.
    WAIT_FOR(statuses(chat) == QList<int>({MessageStatus::sent, MessageStatus::recalled}));
    EXPECT_EQ(lastSend()["type"].integer(), 1);
}

TEST_F(Sending, AVoiceNoteWhoseUploadFailsNeverGoesOutWithItsPath)
{
    ChatSender& sender = ChatSender::instance();
    server.faults().drop("/file/upload");
    // Any file that exists will do as the recording, since the upload is cut off before its
    // content matters.
    EXPECT_TRUE(await(sender.sendVoiceMessage(chat, picture(1), 3)).startsWith("发送语音失败: "));
    EXPECT_EQ(await(sender.resendMessage(messages(chat).first())), "重发失败: 网络连接中断，请检查网络或稍后重试");
    // With the file gone the resend fails for another reason, before the network is asked. Both
    // ways of failing must leave the message unsent.
    QFile::remove(homeDir() + "/1.png");
    EXPECT_EQ(await(sender.resendMessage(messages(chat).first())), "重发失败: 上传音频失败");
    EXPECT_EQ(server.requestCount("/message/send"), 0);

    // Writes the same file again, so the path kept in the failed row is valid once more.
    picture(1);
    server.faults().clear();
    EXPECT_EQ(await(sender.resendMessage(messages(chat).first())), "发送成功");
    // The content that went out names the uploaded address in place of the local path.
    EXPECT_TRUE(lastSend()["content"].decoded()["url"].text().startsWith("http"));
}

TEST_F(Sending, StickersVideosAndCardsEachGetTheirOwnRow)
{
    ChatSender& sender = ChatSender::instance();
    const Json sticker = QJsonObject{{"imageUrl", "http://127.0.0.1:9/a.png"}};
    // Two failures, one for each sticker below.
    server.faults().fail("/message/send", "不行", 500, 2);
    // Not awaited yet, so both sends of the same sticker are under way together. They must not
    // share a row although their contents are equal.
    const auto first = sender.sendSticker(chat, sticker);
    EXPECT_EQ(await(sender.sendSticker(chat, sticker)), "表情发送失败");
    await(first);
    EXPECT_THAT(statuses(chat), ElementsAre(-2, -2, 1));

    EXPECT_EQ(await(sender.sendVideoMessage(chat, picture(2))), "");
    EXPECT_TRUE(lastSend()["content"].decoded()["poster"].text().startsWith("http"));
    EXPECT_EQ(await(sender.sendUserCard(chat, {.friendId = "7", .nickname = "甲", .remarkNickName = "老甲"})), "");
    // The card shows the remark "老甲" in preference to the nickname "甲".
    EXPECT_EQ(lastSend()["content"].decoded()["nickName"].text(), "老甲");
    world.send(peer, chat, {"收到"});
    WAIT_FOR(contents(chat).contains("收到"));
    // Opening message, two stickers, video, card and "收到" make six; a pushed copy kept as a row of
    // its own would make more.
    EXPECT_EQ(messages(chat).size(), 6);
}

TEST_F(Sending, AnEchoLeftByAnEndedProgramCanBeSentAgain)
{
    server.faults().stall("/message/send");
    say("没发完");
    // The program has to end while its request is held. The row is then stored as sending with
    // nobody left to finish it, and the next launch turns it into a failed one, which the user can
    // resend.
    WAIT_FOR(server.faults().stalledCount() == 1);
    quit();
    launchSynced();
    EXPECT_EQ(messages(chat).first().status, MessageStatus::failed);
}

TEST(MessageRules, QuotesAndForwardsByKind)
{
    struct Case {
        const char* type;
        const char* content;
        const char* preview;
        const char* thumbnail;
        bool forwardable;
    };
    // A type may be a word or a number. A picture without a thumbnail falls back to its url, and
    // one that is still a local path cannot be forwarded. A video without a poster takes a frame
    // of itself, joined with "&" here because its url already has a query. An unknown kind is
    // quoted as "[消息]" but can still be forwarded if it has a web url, as 23 has and 25 has not.
    const Case cases[] = {
        {"text", "你好", "你好", "", true},
        {"1", R"({"url":"http://a/b","thumbUrl":"http://a/t"})", "[图片]", "http://a/t", true},
        {"image", R"({"url":"/tmp/a.png"})", "[图片]", "/tmp/a.png", false},
        {"audio", R"({"url":"https://a/v","duration":3})", "[语音] 3\"", "", true},
        {"2", "broken", "[消息]", "", false},
        {"4", R"({"videoUrl":"http://a/v?k=1"})", "[视频]", "http://a/v?k=1&x-oss-process=video/snapshot,t_10,f_jpg",
         true},
        {"7", R"({"imageUrl":"http://a/s","name":"猫"})", "[动画表情] 猫", "http://a/s", true},
        {"23", R"({"url":"http://a/s"})", "[消息]", "", true},
        {"25", "{}", "[消息]", "", false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.content);
        // The status is the same in all cases, so only type and content decide the results.
        const MessageEntity message{.type = each.type, .content = each.content, .status = MessageStatus::sent};
        EXPECT_EQ(QuotePreview::getQuoteText(message), each.preview);
        EXPECT_EQ(QuotePreview::getQuoteMediaUrl(message).value_or(""), each.thumbnail);
        // The rule returns a reason against forwarding; no reason means that the message can go.
        EXPECT_EQ(!MessageRules::getMessageNotForwardableReason(message), each.forwardable);
    }
}

} // namespace ondrel::test
