/*
 * Follows messages through a group and a private chat: a mention has to survive a second save of
 * its message, and messages are forwarded first singly, then together as a record. They are sent
 * before launching, so the sync stores them, and the tests then act through menus and clicks.
 */
#include "chat/chat_test.h"
#include "core/database/app_database.h"
#include "core/database/message_store.h"
#include "features/message/forward/chat_history_detail_page.h"

namespace ondrel::test {

class ChatJourney : public ChatTest {
protected:
    const QString groupChat = devserver::World::chatOf(world.createGroup("爬山队", me, {peer}));
};

TEST_F(ChatJourney, AMentionOutlivesTheHistoryThatBringsItsMessageAgain)
{
    world.send(peer, groupChat, {"看这里", 0, {{"atUserIds", "[10001]"}}});
    launchSynced();
    WAIT_FOR(contents(groupChat).contains("看这里"));
    // Saves the stored messages once more, marked as history; the mention prefix in the session
    // must not be lost by that.
    await(db().write(store::saveMessages, messages(groupChat), store::SaveOptions{.isHistorySync = true}));
    EXPECT_EQ(session(groupChat).lastMessageContent.value_or(""), "[有人@我] 看这里");
}

TEST_F(ChatJourney, ARowOpensItsChatWhoseMessagesAreForwardedSinglyAndAsARecord)
{
    world.send(peer, groupChat, {"周六见"});
    world.send(peer, chat, {"带上水"});
    world.send(peer, chat, {"八点出发"});
    launchSynced();
    const auto sendToGroup = [](const char* toast) {
        settle();
        click("爬山队");
        click("发送");
        ASSERT_TRUE(sees(toast));
        settle();
    };

    click("八点出发");
    WAIT_FOR(!descendantsOf<ChatMessageList>(mainWindow()).isEmpty());
    choose("带上水", "转发");
    sendToGroup("转发成功");
    EXPECT_EQ(contents(groupChat).first(), "带上水");

    choose("带上水", "多选");
    settle();
    // Adds the second message to the selection; its text has to appear in the record's detail page
    // at the end.
    clickAt(inChat("八点出发").center());
    click("转发");
    click("合并转发");
    sendToGroup("合并转发成功");

    click("爬山队");
    WAIT_FOR(!inChat("周六见").isNull());
    settle();
    clickAt(inChat("聊天记录").center());
    WAIT_FOR(!descendantsOf<ChatHistoryDetailPage>(mainWindow()).isEmpty());
    EXPECT_TRUE(sees("八点出发"));
}

} // namespace ondrel::test
