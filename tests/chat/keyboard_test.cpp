/*
 * Follows the keyboard focus, the drafts and the Esc key through the chat window. Both chats get a
 * message before the launch, so that each can be opened by its id, and the checks compare the
 * focused widget, the field's text and the stored session.
 */
#include "chat/chat_test.h"

#include <QApplication>

namespace ondrel::test {

namespace {

class Keyboard : public ChatTest {
protected:
    devserver::Group& group = world.createGroup("爬山队", peer, {me});
    const QString groupChat = devserver::World::chatOf(group);

    void SetUp() override
    {
        world.send(peer, chat, {"在吗"});
        world.send(peer, groupChat, {"周六见"});
        launchSynced();
    }

    static bool typesIntoField() { return QApplication::focusWidget() == &field(); }
};

} // namespace

TEST_F(Keyboard, TheChatTakesTheKeysAndTheEmojiPanelGivesThemBack)
{
    open(chat);
    WAIT_FOR(typesIntoField());
    type("你好");
    EXPECT_EQ(field().text(), "你好");

    click("表情");
    click("憨笑");
    EXPECT_TRUE(typesIntoField());
    type("!");
    EXPECT_EQ(field().text(), "你好😀!");
    // Esc is spent on closing the panel; text and focus stay, so Enter can send at once.
    press(Qt::Key_Escape);
    ASSERT_TRUE(seesNo("憨笑"));
    EXPECT_TRUE(typesIntoField());
    press(Qt::Key_Return);
    WAIT_FOR(contents(chat).contains("你好😀!"));

    // A press on the messages still takes the caret away.
    clickAt(list().mapTo(mainWindow(), list().rect().center()));
    EXPECT_FALSE(typesIntoField());
}

TEST_F(Keyboard, EachChatKeepsItsDraftUntilItIsSent)
{
    open(chat);
    type("写到一半");
    open(groupChat);
    EXPECT_EQ(field().text(), "");
    type("群里的");
    open(chat);
    WAIT_FOR(field().text() == "写到一半");
    // The draft of the chat just left reaches the database a little later, hence the wait.
    WAIT_FOR(session(groupChat).draft == "群里的");

    press(Qt::Key_Return);
    WAIT_FOR(contents(chat).contains("写到一半"));
    open(groupChat);
    WAIT_FOR(field().text() == "群里的");
    open(chat);
    EXPECT_EQ(field().text(), "");
    // Sending removes the stored draft altogether rather than leaving an empty text.
    EXPECT_EQ(session(chat).draft, std::nullopt);
}

TEST_F(Keyboard, InANarrowWindowEscClosesThePanelBeforeTheChat)
{
    resizeWindow(narrowWindow);
    routerProvider().push(Path("/chat").with("id", chat));
    WAIT_FOR(location() == "/chat");
    for (const char* panel : {"表情", "更多功能"}) {
        click(panel);
        // Wrapping one side in QString compares the characters; two plain pointers would be
        // compared by address.
        ASSERT_TRUE(sees(panel == QString("表情") ? "憨笑" : "拍摄"));
        press(Qt::Key_Escape);
        ASSERT_TRUE(seesNo(panel == QString("表情") ? "憨笑" : "拍摄"));
        EXPECT_EQ(location(), "/chat");
    }
    press(Qt::Key_Escape);
    WAIT_FOR(location() != "/chat");
}

} // namespace ondrel::test
