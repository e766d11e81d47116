/*
 * Tests the conversation list on two levels. Plain tests give rows, times and stored contents to
 * its rules; the fixture tests work the visible list by menu, swipe, search, scrolling and
 * pulling. The fixture sends one message to a group and one to a private chat before the launch,
 * so a synced list begins with two rows. Results are read from the order of the shown rows, the
 * selected session, the local store and the server's own record.
 */
#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/session_store.h"
#include "features/message/conversations/session_list_view.h"
#include "features/message/conversations/session_rules.h"
#include "services/connection/network_status_notifier.h"
#include "services/message/message_providers.h"
#include "services/people/group_directory.h"
#include "shared/kit/layout.h"
#include "shared/providers/shell_providers.h"
#include "support/world_test.h"

#include <QScrollBar>

namespace ondrel::test {

using testing::ElementsAre;

namespace {

QStringList idsOf(const QList<SessionWithDetail>& items)
{
    return valuesOf(items, [](const SessionWithDetail& item) { return item.session.sessionId; });
}

class ConversationList : public WorldTest {
protected:
    ConversationList()
    {
        world.send(peer, groupChat, {"周六见"});
        world.send(peer, chat, {"在吗"});
    }

    // Takes the first match without a check, so the window has to be launched and hold the list.
    static SessionListView& list() { return *descendantsOf<SessionListView>(mainWindow()).first(); }
    static QStringList order() { return idsOf(list().items()); }

    static void swipe(const QString& name, int distance)
    {
        // The drag starts 280 pixels from the list's left edge, at the height of the named row; a
        // positive distance moves it to the left.
        drag({list().mapTo(mainWindow(), QPoint(280, 0)).x(), find(name).area.center().y()}, {-distance, 0});
    }

    const QString groupChat = devserver::World::chatOf(world.createGroup("爬山队", me, {peer}));
    const QString peerName = server.accounts().at(peer).nickName();
};

} // namespace

TEST(SessionRules, KeepsOneConversationForEachPeerAndNoneWithOneself)
{
    const auto row = [](const char* id, int type, const char* name, const char* target = "") {
        return SessionWithDetail{{.sessionId = id, .name = name, .type = type, .targetId = target}};
    };
    const QList<SessionWithDetail> stored{row("p2p_7_7", 1, "我"),
                                          row("p2p_7_8", 1, "Ann"),
                                          row("8", 1, "Anna"),
                                          row("p2p_7_9", 1, ""),
                                          row("9", 1, "Late"),
                                          row("2", 1, ""),
                                          row("group_7", 2, "Fans of ANN", "7")};
    // The first row of a peer decides. Row 8 repeats p2p_7_8, and row 9 repeats p2p_7_9, so it
    // does not return although the nameless p2p_7_9 is itself left out. The chat of user 7 with
    // itself goes too, while the bare id 2 stays without a name.
    EXPECT_THAT(idsOf(visibleSessions(stored, "7", {})), ElementsAre("p2p_7_8", "2", "group_7"));
    EXPECT_THAT(idsOf(visibleSessions(stored, "7", "ann")), ElementsAre("p2p_7_8", "group_7"));
    // Anna is the name on row 8, which was dropped as a repeat. A search must not bring such a row
    // back.
    EXPECT_TRUE(visibleSessions(stored, "7", "anna").isEmpty());
}

TEST(SessionRules, FormatsTimesAndPreviews)
{
    // At half past midnight the calendar day matters, not the hours gone by: 25 minutes ago is
    // 00:05 today, 31 minutes ago is already yesterday, and 25 hours ago is 23:30 on 7 March,
    // shown as a date.
    const QDateTime now({2025, 3, 9}, {0, 30});
    const auto ago = [&](int minutes) {
        return formatSessionTime(now.addSecs(-60 * minutes).toMSecsSinceEpoch(), now);
    };
    EXPECT_THAT((QStringList{ago(25), ago(31), ago(25 * 60), formatSessionTime(0)}),
                ElementsAre("00:05", "昨天 23:59", "3/7", ""));

    // Plain text keeps its spaces, while a bracketed label is trimmed. An object shows its text
    // even if that is a number; other objects, arrays and broken JSON all become the general
    // label.
    const std::pair<QString, QString> previews[] = {
        {" 你好 ", " 你好 "},         {" [图片] ", "[图片]"},          {R"({"text":7})", "7"},
        {R"({"url":"x"})", "[消息]"}, {R"([{"text":"a"}])", "[消息]"}, {"{坏", "[消息]"}};
    for (const auto& [stored, shown] : previews)
        EXPECT_EQ(formatLastContent(stored), shown);
}

TEST_F(ConversationList, FillsAfterTheBootstrapFollowsPushesAndOpensAChat)
{
    // Holding the bootstrap back keeps the loading state on screen long enough to check that
    // neither the list nor the empty text shows too early.
    server.faults().stall("/home/bootstrap");
    launchSignedIn();
    WAIT_FOR(server.faults().stalledCount() > 0);
    EXPECT_FALSE(list().isVisible() || isShown("暂无消息"));
    EXPECT_TRUE(isShown("正在加载会话"));
    server.faults().release();
    waitUntilSynced();
    ASSERT_TRUE(sees("在吗"));

    // With the fixture's message and the mention below this makes 102 messages in the group,
    // enough for the badge to stop at 99+.
    for (int count = 0; count < 100; ++count)
        world.send(peer, groupChat, {"刷屏"});
    world.send(peer, groupChat, {"看这里", 0, {{"atUserIds", "[10001]"}}});
    ASSERT_TRUE(sees("[有人@我] *看这里") && sees("99+"));
    EXPECT_THAT(order(), ElementsAre(groupChat, chat));

    click("爬山队");
    EXPECT_EQ(selectedSessionIdProvider().get(), groupChat);
    const Group group = groups().peek(SessionIdUtil::groupIdOf(groupChat));
    EXPECT_EQ(group.shownName(), "爬山队");
    // The signed-in user created the group, hence the owner role.
    EXPECT_EQ(group.role, GroupRole::owner);

    world.notify(me, {{"title", "欢迎"}, {"intro", "三分钟上手"}});
    WAIT_FOR(order().size() == 3);
    click(session("system_notification").name);
    EXPECT_TRUE(sees("三分钟上手"));
}

TEST_F(ConversationList, PinsMutesAndDeletesByMenuAndBySwipe)
{
    launchSynced();
    server.faults().fail("/session/top", "不行", 500, 1);
    rightClick("爬山队");
    click("置顶对话");
    ASSERT_TRUE(sees("操作失败: 不行"));
    EXPECT_FALSE(session(groupChat).isTop);

    swipe("爬山队", 90);
    click("置顶");
    ASSERT_TRUE(sees("置顶状态已更新"));
    // The private chat got its message later, so it is the pin that has to hold the group in first
    // place.
    WAIT_FOR(order() == QStringList{groupChat, chat} && list().items()[0].session.isTop);
    EXPECT_TRUE(world.home(me).conversations[groupChat].isTop);

    // The click that closes a row opens no chat.
    swipe("爬山队", 90);
    ASSERT_TRUE(sees("取消置顶"));
    click("在吗");
    ASSERT_TRUE(seesNo("取消置顶"));
    EXPECT_FALSE(selectedSessionIdProvider().get());

    swipe("在吗", 200);
    click("免打扰");
    ASSERT_TRUE(sees("已开启消息免打扰") && sees("已静音，有未读消息"));
    EXPECT_TRUE(world.home(me).conversations[chat].isDnd);

    // The pinned group holds row 0, so row 1 is the private chat.
    const QPoint row = list().mapTo(mainWindow(), list().rowArea(1).center());
    clickAt(row);
    ASSERT_EQ(selectedSessionIdProvider().get(), chat);
    clickAt(row, Qt::RightButton);
    click("删除对话");
    ASSERT_TRUE(sees("会话已删除") && sees("Ondrel - 精彩沟通每一天"));
    WAIT_FOR(order() == QStringList{groupChat});
    // Deleting takes the conversation off the list but leaves its messages in the store.
    EXPECT_THAT(contents(chat), ElementsAre("在吗"));
}

TEST_F(ConversationList, GrowsWhileScrollingSearchesAllAndRefreshesOnAPull)
{
    launchSynced();
    QList<SessionEntity> many;
    for (int n = 1; n <= 160; ++n)
        many.append({.userId = currentUserId(),
                     .sessionId = QString("group_%1").arg(n),
                     .name = QString("Room %1").arg(n),
                     .type = SessionType::group,
                     .lastMessageTime = 1'000'000 - n});
    await(db().write(store::replaceSessions, many));
    WAIT_FOR(order().size() == 50);
    list().scrollToRow(49);
    WAIT_FOR(order().size() == 100);
    EXPECT_TRUE(isShown("Room 48"));

    // Case and the leading space are ignored. Room 150 lies beyond the 100 rows loaded so far, so
    // the search has to cover the whole store.
    fill("搜索", " room 150");
    ASSERT_TRUE(sees("Room 150"));
    EXPECT_EQ(order().size(), 1);
    fill("搜索", "没有");
    ASSERT_TRUE(sees("未搜索到匹配的会话"));
    fill("搜索", "");
    // Clearing the keyword brings back the 100 rows reached by scrolling, not the first 50.
    WAIT_FOR(order().size() == 100);

    server.clearRequests();
    drag(find("爬山队").area.center(), {0, 160});
    WAIT_FOR(server.requestCount("/home/sync") > 0);
    // The drag began on a row, yet must not count as a click on it.
    EXPECT_FALSE(selectedSessionIdProvider().get());
}

TEST_F(ConversationList, ANarrowWindowPushesItsPages)
{
    launchSynced(narrowWindow);
    click(peerName);
    // In the narrow window a row opens the chat as a page of its own, with the session id in the
    // route.
    EXPECT_EQ(routerProvider().location(), Path("/chat").with("id", chat));
    routerProvider().pop();

    // Sets the status directly, so the banner appears without the connection being cut.
    networkStatusProvider().set(SocketConnectionState::Disconnected);
    settle();
    click("当前网络不可用，请检查你的网络设置");
    EXPECT_EQ(location(), "/network_diagnosis");
    routerProvider().pop();

    click("添加");
    click("创建翎群");
    WAIT_FOR(location() == "/create_group");
}

} // namespace ondrel::test
