/*
 * Measures what a user waits for in the main window: opening a chat, scrolling through it, seeing
 * a sent message, and the longest stall while a large account signs in and takes a flood of
 * pushes. The tests fill the store or the server first, then drive the window and wait until it
 * shows the expected state. Setup is kept outside the clocks, and each watch is made before the
 * action that it times.
 */
#include "chat_watch.h"
#include "core/database/app_database.h"
#include "core/database/session_store.h"
#include "devserver/files.h"
#include "devserver/pictures.h"
#include "features/message/input/message_field.h"
#include "history.h"
#include "report.h"
#include "scroll_frames.h"
#include "services/message/message_providers.h"
#include "services/message/session_memory_manager.h"
#include "shared/kit/layout.h"
#include "shared/providers/shell_providers.h"
#include "stall_meter.h"
#include "support/large_account_test.h"

#include <QScrollBar>
#include <QThread>

namespace ondrel::test {
namespace {

// A chat is found on screen by its name, so addChat must have stored the name before openMs looks
// for the row.
class Window : public WorldTest {
protected:
    static QString nameOf(qint64 person) { return "朋友" + QString::number(person); }

    void addChat(qint64 person, int count, const QString& pictureUrl = {})
    {
        history.store(person, count, pictureUrl);
        await(db().write(store::updateP2pSessionInfo, History::owner, QString::number(person), nameOf(person),
                         QString()));
    }

    /// From the click on the conversation to its painted messages.
    static double openMs(qint64 person)
    {
        // Finding the row and letting the window settle come before the clock starts, so neither
        // is timed.
        const QPoint row = find(nameOf(person)).area.center();
        settle();
        QElapsedTimer clock;
        std::optional<double> took;
        const ChatWatch watch(History::chatWith(person), [&] { took = elapsedMs(clock); });
        clock.start();
        clickAt(row);
        EXPECT_TRUE(eventually([&] { return took.has_value(); }));
        // If the wait ran out, value() throws and ends the test, so no false time gets into a
        // median.
        return took.value();
    }

    History history;
};

TEST_F(Window, OpenChat)
{
    constexpr int firstPeer = 20'001;
    const int pairs = sized(5, 1);
    launchSynced({1000, 1000});
    // Index 0 is the warm-up chat; after it the odd ones are large and the even ones small. Five
    // pairs make 11 chats, of which 1, 3, 5, 7 and 9 are large.
    for (int index = 0; index <= 2 * pairs; ++index)
        addChat(firstPeer + index, index % 2 ? sized(100'000, 200) : 100);
    quit();
    launchSynced({1000, 1000});

    // The start reads the newest chats ahead, which would hide what the store costs.
    SessionMemoryManager& readAhead = SessionMemoryManager::instance();
    // Waits until the first chat has been read ahead: cleared before that, the memory could be
    // filled again afterwards.
    WAIT_FOR(readAhead.getMessagesSync(History::chatWith(firstPeer)));
    readAhead.clear();

    // The first chat of a run pays for fonts and icons, whatever its size.
    openMs(firstPeer);
    QList<double> large, small;
    // Large and small chats take turns, so that a slow drift of the machine falls on both alike.
    for (int index = 1; index <= 2 * pairs; ++index)
        (index % 2 ? large : small) += openMs(firstPeer + index);
    reportRatio("open_chat", 1.25, median(large), median(small), "ms");
}

TEST_F(Window, Scroll)
{
    constexpr int person = 20'001, step = 100;
    // Must be a multiple of 20, as whole stretches are added: 5'000 makes 250 of them. With a
    // remainder the list would never hold exactly this count, which the scroll's condition asks
    // for.
    const int count = sized(5'000, 60);
    launchSynced();
    // Each stretch has a picture of its own, which is fetched and decoded on the way. The server shares the UI
    // thread here, so it must not paint and encode them then.
    for (int index = 0; index < count / 20; ++index)
        addChat(person, 20,
                devserver::publish(server, "photo.jpg",
                                   devserver::encodePicture(devserver::paintLandscape(index, {200, 133}), "jpg")));
    openMs(person);
    ChatMessageList& list = *descendantsOf<ChatMessageList>(mainWindow()).last();
    // The bar alone is not enough: it can stand at 0 while older messages are still to be loaded.
    reportScrollFrames(
        "scroll", server, list, step,
        [&] { return list.messages().size() == count && list.verticalScrollBar()->value() == 0; },
        [&] { return list.messages().size(); });
}

TEST_F(Window, SendEcho)
{
    launchSynced();
    history.store(peer, sized(100'000, 200));
    bool opened = false;
    const ChatWatch watch(History::chatWith(peer), [&] { opened = true; });
    selectedSessionIdProvider().set(History::chatWith(peer));
    ASSERT_TRUE(eventually([&] { return opened; }));
    const ChatMessageList& list = *descendantsOf<ChatMessageList>(mainWindow()).last();
    MessageField& field = *descendantsOf<MessageField>(mainWindow()).last();

    QList<double> echoes;
    for (int index = 0; index < sized(20, 2); ++index) {
        // A new text each round, because the watch compares the newest message with it: a repeated
        // one would match the message before.
        const QString text = "回声" + QString::number(index);
        field.setFocus();
        type(text);
        settle();
        QElapsedTimer clock;
        std::optional<double> took;
        const PaintWatch<ChatMessageList> watch(
            [&](const ChatMessageList& shown) { return shown.messages().value(0).content == text; },
            [&] { took = elapsedMs(clock); });
        clock.start();
        press(Qt::Key_Return);
        ASSERT_TRUE(eventually([&] { return took.has_value(); }));
        echoes += *took;
        // Enter waits for the message before, and a reply that comes late would fall into the next measurement.
        ASSERT_TRUE(eventually([&] { return list.messages().value(0).status == MessageStatus::sent; }));
    }
    const double typical = median(echoes);
    report({"send_echo", typical / frameMs, 1, "frames",
            QString::asprintf("%.1f ms; slowest %.1f ms of %lld", typical, percentile(echoes, 1), echoes.size())});
}

class FirstSignIn : public LargeAccountTest {
protected:
    FirstSignIn() : LargeAccountTest(sized(2'000, 30), sized(2'000, 30), sized(10'000, 30)) {}
};

TEST_F(FirstSignIn, Stall)
{
    // The bootstrap answer is held back until the meter runs, so that the launch is not measured
    // but the handling of the answer is.
    server.faults().stall("/home/bootstrap", 1);
    launchSignedIn();
    WAIT_FOR(server.faults().stalledCount() == 1);
    const StallMeter meter;
    server.faults().release();
    waitUntilSynced();
    ASSERT_TRUE(sees("大群"));
    // The meter runs on, so its last reading covers sign-in and pushes together; this one shows
    // how much was there before the pushes.
    const double signIn = meter.longestMs();

    const int pushes = sized(10'000, 40);
    const Task<> flood = pushMessages(pushes, sized(100, 10));
    // The unread total marks the end of the flood. It equals the number of pushes only if nothing
    // was unread before.
    ASSERT_TRUE(eventually([&] { return totalUnreadCountProvider().get() == pushes; }, 4 * patience));
    report({"stall", meter.longestMs() / frameMs, 3, "frames",
            QString::asprintf("%.1f ms; %.1f ms before the pushes", meter.longestMs(), signIn)});
}

} // namespace
} // namespace ondrel::test
