/*
 * Breaks the connection, the answers or the disk while a message is being sent, and checks that
 * each text ends up exactly once and in order on both sides. Every test starts from an open chat
 * with one message from the peer. Faults are set before the text is entered and lifted afterwards,
 * and then the rows of the local database are compared with what the server has stored.
 */
#include "chat/chat_test.h"
#include "services/dispatch/frame_dispatcher.h"
#include "support/full_disk.h"

namespace ondrel::test {

using testing::ElementsAre;

namespace {

class SendFaults : public OpenChatTest {
protected:
    /// The server's messages of the chat with this text.
    qsizetype onServer(const QString& text)
    {
        return std::ranges::count_if(world.messageIds(chat),
                                     [&](qint64 id) { return world.message(id).content == text; });
    }

    // A list, not a single row, so that a duplicate of the same text shows up as a size of two.
    static QList<MessageEntity> rowsOf(const QString& sessionId, const QString& text)
    {
        QList<MessageEntity> rows = messages(sessionId);
        rows.removeIf([&](const MessageEntity& row) { return row.content != text; });
        return rows;
    }

    QStringList serverTexts()
    {
        QStringList texts;
        for (const qint64 id : world.messageIds(chat))
            texts.append(world.message(id).content);
        return texts;
    }
};

} // namespace

TEST_F(SendFaults, AMessageTheServerTookIsOneMessageHoweverItsAnswerWasLost)
{
    // Each takes the answer away after the server has stored the message, and then mends what it broke.
    struct Interruption {
        const char* name;
        std::function<void()> interrupt;
        std::function<void()> mend;
    };
    const Interruption interruptions[] = {
        {"both links cut",
         [&] {
             server.faults().loseAnswer("/message/send", 1);
             // Refusal comes before the drop, or the client could reconnect at once.
             server.sockets().setRefusing(true);
             server.sockets().dropAll();
         },
         [&] {
             // The synchronisation after the reconnection brings the server's copy.
             server.sockets().setRefusing(false);
             waitUntilSynced();
         }},
        {"no answer in time",
         [&] {
             // The client's time-out comes sooner.
             setTimeScale(0.1);
             server.faults().stallAnswer("/message/send", 1);
             server.sockets().setSilent(true);
         },
         [&] {
             // Normal time returns before the resend, which would otherwise run against the
             // shortened time-out. The server must take the resend for the same message, as the
             // count of one below shows.
             setTimeScale(1);
             server.faults().release();
             server.sockets().setSilent(false);
             resend();
             ASSERT_TRUE(sees("发送成功"));
         }},
        {"the program killed", [&] { server.faults().stall("/message/send", 1); },
         [&] {
             // Quits once the request has reached the server; sooner, it might never have been
             // sent.
             WAIT_FOR(server.faults().stalledCount() == 1);
             quit();
             server.faults().release();
             // The history that the chat fetches anyway shows the message as sent.
             launchSynced();
             open(chat);
         }},
    };
    for (int i = 0; i < int(std::size(interruptions)); ++i) {
        const auto& [name, interrupt, mend] = interruptions[i];
        SCOPED_TRACE(name);
        const QString text = QString("h1-%1").arg(i);
        interrupt();
        say(text);
        // The killed program gets no failed mark here, because its request is still pending until
        // mend() quits.
        if (i < 2)
            WAIT_FOR(rowsOf(chat, text).value(0).status == MessageStatus::failed);
        mend();
        WAIT_FOR(rowsOf(chat, text).size() == 1 && rowsOf(chat, text)[0].status == MessageStatus::sent);
        EXPECT_EQ(onServer(text), 1);
        // The peer's copy arrives once: a later message pushes the chat, and nothing else of this text comes.
        world.send(peer, chat, {QString("ok-%1").arg(i)});
        WAIT_FOR(contents(chat).contains(QString("ok-%1").arg(i)));
        EXPECT_EQ(rowsOf(chat, text).size(), 1);
        EXPECT_TRUE(seesNo("发送失败")) << "no failed mark is left";
    }
}

TEST_F(SendFaults, ThreeEntersAreThreeMessagesInTheirOrderWhileRepliesAreHeld)
{
    server.faults().stall("/message/send");
    for (const QString text : {"a", "b", "c"})
        say(text);
    // No answer has come yet, so these rows are the local ones. They stand newest first, and the
    // answers must not reorder them.
    WAIT_FOR(rowsOf(chat, "c").size() == 1);
    EXPECT_THAT(contents(chat), ElementsAre("c", "b", "a", "在吗"));
    server.faults().release();
    WAIT_FOR(statuses(chat) == QList<int>(4, MessageStatus::sent));
    EXPECT_THAT(contents(chat), ElementsAre("c", "b", "a", "在吗"));
    // The server lists oldest first, so the same order reads the other way round.
    EXPECT_THAT(serverTexts(), ElementsAre("在吗", "a", "b", "c"));
}

TEST_F(SendFaults, AFullDiskKeepsTheTextAndTheOpenChatCatchesUpWhenSpaceReturns)
{
    {
        // The disk is full for the length of this block; leaving it gives the space back.
        const FullDisk full;
        world.send(peer, chat, {"满时来的"});
        ASSERT_TRUE(sees("本地数据读写失败: *磁盘空间*"));
        // Lets the failed handling of the peer's message finish before the next write is tried.
        WAIT_FOR(FrameDispatcher::instance().isIdle());
        field().setFocus();
        type("写不下");
        press(Qt::Key_Return);
        // Neither stored nor sent, so it comes back.
        WAIT_FOR(field().text() == "写不下");
    }
    EXPECT_EQ(onServer("写不下"), 0);
    // Nothing new is sent here, so the open chat has to fetch the missed message by itself.
    WAIT_FOR(!inChat("满时来的").isNull());
    press(Qt::Key_Return);
    WAIT_FOR(!rowsOf(chat, "写不下").isEmpty() && rowsOf(chat, "写不下")[0].status == MessageStatus::sent);
    // The first attempt left nothing behind, so a second Enter on the returned text makes one
    // message.
    EXPECT_EQ(onServer("写不下"), 1);
}

} // namespace ondrel::test
