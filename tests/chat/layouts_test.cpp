/*
 * Resizes the window from narrow to wide and back with a chat open, and checks that the chat and
 * its unsent text survive.
 */
#include "chat/chat_test.h"

namespace ondrel::test {

namespace {

class Layouts : public ChatTest {
protected:
    const QString peerName = server.accounts().at(peer).nickName();

    static bool chatShown() { return !descendantsOf<ChatMessageList>(mainWindow()).isEmpty() && list().isVisible(); }
};

} // namespace

TEST_F(Layouts, AChatStaysOpenWhereEachLayoutShowsChats)
{
    world.send(peer, chat, {"在吗"});
    launchSynced(narrowWindow);
    click(peerName);
    WAIT_FOR(location().startsWith("/chat"));
    type("没发出去的");

    resizeWindow(wideWindow);
    // The wide layout shows the chat beside the list and so leaves the /chat route; the selected
    // session is what carries the chat across.
    WAIT_FOR(!location().startsWith("/chat"));
    EXPECT_TRUE(isShown("搜索")) << "the list is beside the chat";
    EXPECT_TRUE(chatShown());
    EXPECT_EQ(selectedSessionIdProvider().get(), chat);
    WAIT_FOR(field().text() == "没发出去的");

    resizeWindow(narrowWindow);
    WAIT_FOR(location().startsWith("/chat"));
    EXPECT_TRUE(chatShown());
    WAIT_FOR(field().text() == "没发出去的");
    press(Qt::Key_Escape);
    WAIT_FOR(!location().startsWith("/chat"));
}

} // namespace ondrel::test
