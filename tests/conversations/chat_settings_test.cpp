/*
 * Works the settings page of a private chat: the remark, the switches and clearing the history.
 * The friend and a group share the number 77 and hold one message each, so an action that reaches
 * the wrong one of them shows up. Requests are refused, stalled or answered by script, and the
 * tests compare the page, the request bodies and the local store.
 */
#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "core/database/message_store.h"
#include "core/database/session_store.h"
#include "devserver/world/world.h"
#include "services/account/account_providers.h"
#include "services/sync/sync_service.h"
#include "shared/widgets/setting_list_tile.h"
#include "support/app_test.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ondrel::test {
namespace {

using devserver::demo::me;

/// A friend and a group that share the number 77.
class ChatSettingsJourney : public AppTest {
protected:
    // The body uses `world`, `chat` and `group`, which are declared further down but are already
    // initialised when it runs.
    ChatSettingsJourney()
    {
        server.accounts().add({.id = 77, .profile = {{"nickName", "阿七"}, {"beautifulMark", "888"}}});
        world.befriend(me, 77);
        world.createGroup("七七群", me, {77}, 77);
        for (const QString& id : {chat, group})
            world.send(77, id, {.content = "早", .time = nowMs() - 60'000});
    }

    void open()
    {
        launchSignedIn(narrowWindow);
        // Waits for both messages and for the sync to end, since a sync still running could write
        // to the store while the test changes it.
        WAIT_FOR(messageCount(chat) == 1 && messageCount(group) == 1 && !SyncService::instance().isSyncing());
        routerProvider().push("/chat_settings?friendId=77");
        ASSERT_TRUE(sees("ID: 888"));
    }

    /// Answers as the remark editor does.
    static void enterRemark(const QString& remark)
    {
        click("修改备注");
        WAIT_FOR(location() == "/edit_remark");
        // Popping with a value hands the remark to the settings page, so the editor itself needs
        // no typing.
        routerProvider().pop(remark);
    }

    static SessionEntity session(const QString& id)
    {
        return await(db().read(store::getSession, currentUserId(), id)).value_or(SessionEntity());
    }
    static qsizetype messageCount(const QString& id)
    {
        return await(db().read(store::getMessagePage, currentUserId(), id, 9)).size();
    }
    static FriendEntity peer()
    {
        return await(db().read(store::getFriend, currentUserId(), QString("77"))).value_or(FriendEntity());
    }
    static bool isOn(const QString& title) { return ancestorOf<AppSwitchTile>(find(title).widget)->isChecked(); }

    devserver::World& world = server.state<devserver::World>();
    const QString chat = "p2p_77_10001";
    const QString group = "group_77";
};

TEST_F(ChatSettingsJourney, ARemarkRenamesTheChatUnlessItIsRefused)
{
    open();
    click("复制ID");
    ASSERT_TRUE(sees("ID已复制"));
    // The copied id is the account's mark 888, as shown on the page, not its number 77.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "888");

    enterRemark("七哥");
    ASSERT_TRUE(sees("备注修改成功"));
    EXPECT_EQ(server.lastRequest("/friend/update/remark").body["remarkNickName"].text(), "七哥");
    EXPECT_TRUE(isShown("昵称: 阿七"));
    // The two names are joined to check both at once: the chat takes the remark and the group
    // keeps its name.
    EXPECT_EQ(session(chat).name + session(group).name, "七哥七七群");

    // Only one request is refused, so the next remark goes through again.
    server.faults().fail("/friend/update/remark", "不行", 500, 1);
    enterRemark("老七");
    ASSERT_TRUE(sees("修改备注失败: 不行"));
    ASSERT_TRUE(seesNo("老七"));
    EXPECT_EQ(session(chat).name, "七哥");

    enterRemark("");
    ASSERT_TRUE(sees("设置备注"));
    // An empty remark is sent as the friend's nickname, while the page goes back to offering to
    // set one.
    WAIT_FOR(server.lastRequest("/friend/update/remark").body["remarkNickName"].text() == "阿七");
}

TEST_F(ChatSettingsJourney, SwitchesOutliveALateReplyAndFlipBackWhenRefused)
{
    world.touch(me, chat).isDnd = true;
    server.faults().answer("/friend/find",
                           QJsonObject{{"id", 77}, {"isFriend", true}, {"isTop", false}, {"isSpecialCare", 1}});
    // The reply is held back before the page opens, so it arrives after the chat has been pinned
    // and still says isTop false.
    server.faults().stall("/friend/find");
    open();
    click("置顶聊天");
    ASSERT_TRUE(sees("已置顶聊天"));
    EXPECT_EQ(server.lastRequest("/session/top").body["sessionId"].text(), chat);

    server.faults().release("/friend/find");
    // Special care is on only in the late reply, so its arrival in the store proves that the reply
    // was applied. The pin made in the meantime has to outlive it.
    WAIT_FOR(peer().isSpecialCare);
    EXPECT_TRUE(isOn("特别关心") && isOn("置顶聊天") && isOn("消息免打扰"));
    EXPECT_TRUE(session(chat).isTop && peer().isTop);
    EXPECT_FALSE(session(group).isTop);

    server.faults().fail("/session/dnd", "不行");
    click("消息免打扰");
    // Read right after the click, before the refusal is waited for: the switch moves at once and
    // turns back when the request fails.
    EXPECT_FALSE(ancestorOf<AppSwitchTile>(findAll("消息免打扰").at(0).widget)->isChecked());
    ASSERT_TRUE(sees("操作失败: 不行"));
    EXPECT_TRUE(isOn("消息免打扰") && session(chat).isDnd);

    // The server's answer still reaches the store after the page has closed.
    server.faults().stall("/friend/special-care");
    click("特别关心");
    routerProvider().pop();
    // The page is already closed when the answer is let through.
    server.faults().release("/friend/special-care");
    ASSERT_TRUE(sees("已取消特别关心"));
    EXPECT_FALSE(peer().isSpecialCare);
}

TEST_F(ChatSettingsJourney, ClearingEmptiesOnlyThisChatAndForGood)
{
    open();
    click("清空聊天记录");
    // Cancelling has to leave the message in place, which the count after settling shows.
    click("取消");
    settle();
    EXPECT_EQ(messageCount(chat), 1);
    click("清空聊天记录");
    click("确定清空");
    ASSERT_TRUE(sees("聊天记录已清空"));
    EXPECT_EQ(messageCount(chat), 0);

    world.touch(me, chat);
    quit();
    server.clearRequests();
    launch();
    // Counts from clearRequests on, so a sync of this second launch must have run and ended.
    // Otherwise an empty chat might only mean that nothing had arrived yet.
    WAIT_FOR(server.requestCount("/home/sync") > 0 && !SyncService::instance().isSyncing());
    EXPECT_EQ(messageCount(chat), 0);
    EXPECT_EQ(session(chat).lastMessageContent.value_or(""), "");
    EXPECT_EQ(messageCount(group), 1);
    // The group with the same number must not take over the time at which the chat was cleared.
    EXPECT_EQ(session(group).clearTimestamp, 0);
}

} // namespace
} // namespace ondrel::test
