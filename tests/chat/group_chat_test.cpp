/*
 * Drives the main window through a group chat against the development server, from mentions and
 * notices to mutes, refusals and invitations. The fixture creates the group before the program
 * starts. What a test changes before enter() arrives with the first synchronisation, and what it
 * changes afterwards must reach the open chat while it is shown.
 */
#include "chat/chat_test.h"

namespace ondrel::test {

namespace {

class GroupChat : public ChatTest {
protected:
    // The order of these members matters: the group is built with third, and groupChat is derived
    // from the group.
    const devserver::UserId third = peer + 1;
    devserver::Group& group = world.createGroup("爬山队", peer, {me, third});
    const QString groupChat = devserver::World::chatOf(group);
    const QString peerName = server.accounts().at(peer).nickName();

    void enter()
    {
        world.send(peer, groupChat, {"周六见"});
        launchSynced();
        open(groupChat);
        // Waits for the owner's mark, so that the tests go on with the member list loaded. A
        // failure here leaves enter() but not the calling test.
        ASSERT_TRUE(sees("群主"));
    }
};

} // namespace

TEST_F(GroupChat, MentionsAndQuotesMembersByName)
{
    world.changeMember(group, third, {.isManager = true});
    world.send(third, groupChat, {"收到"});
    enter();
    ASSERT_TRUE(sees("管理员"));
    choose("周六见", "引用");
    settle();
    type("@");
    ASSERT_TRUE(sees("选择要提醒的人"));
    EXPECT_FALSE(isShown("全体成员"));
    click(peerName);
    click("确定(1)");
    WAIT_FOR(field().text() == "@" + peerName + " ");
    settle();
    say("好");
    WAIT_FOR(server.requestCount("/message/send") == 1);
    // The ids travel as one text holding a list, so for a peer with id 2 it would be "[2]".
    EXPECT_EQ(lastSend()["atUserIds"].text(), QString("[%1]").arg(peer));
    EXPECT_EQ(Json::parse(*messages(groupChat).first().extraJson)["quoteMessage"]["senderName"].text(), peerName);
}

TEST_F(GroupChat, ShowsTheNoticeAndThePinnedMessage)
{
    world.changeMember(group, me, {.isManager = true});
    world.postNotice(group, peer, "带好 video 设备\n八点出发");
    enter();
    // The line break of the notice is shown as a space.
    ASSERT_TRUE(sees(peerName + ": 带好 video 设备 八点出发"));
    EXPECT_FALSE(isShown("置顶消息"));
    choose("周六见", "置顶");
    ASSERT_TRUE(sees("置顶成功"));
    ASSERT_TRUE(sees("置顶消息"));

    // Written straight into the server's record; the message of type 28 sent next is what makes
    // the chat show it.
    group.fields["topMessage"] = QJsonObject{{"type", 1}, {"content", "{}"}, {"sendNickName", "队长"}};
    world.send(peer, groupChat, {"{}", 28});
    ASSERT_TRUE(sees("队长: [图片]"));

    // Closing the side pane reloads what its page may have changed.
    server.clearRequests();
    click("群公告");
    settle();
    press(Qt::Key_Escape);
    WAIT_FOR(server.requestCount("/group/notice/list") == 1);
}

TEST_F(GroupChat, FollowsTheGroupsStateAndKeepsTheDraft)
{
    enter();
    field().setText("写到一半");
    world.changeGroup(group, {{"isAllMuted", true}, {"isForbidForward", true}});
    ASSERT_TRUE(sees("全员禁言中，只有群主和管理员发言"));
    choose("周六见", "多选");
    click("转发");
    ASSERT_TRUE(sees("群管理员已禁止转发群消息"));
    click("退出多选");
    world.changeGroup(group, {{"isAllMuted", false}});
    // The mute hides the field without clearing it, so the draft is there when it returns.
    WAIT_FOR(field().isVisible());
    EXPECT_EQ(field().text(), "写到一半");
    world.changeMember(group, me, {.isMuted = true});
    ASSERT_TRUE(sees("您已被群管理员禁言"));
}

TEST_F(GroupChat, TakesTheServersRefusalForHavingLeft)
{
    server.faults().fail("/group/find", "您已不在群聊中");
    world.send(peer, groupChat, {"周六见"});
    launchSynced();
    open(groupChat);
    ASSERT_TRUE(sees("你已被移除当前群聊"));
}

TEST_F(GroupChat, ReportsItsPositionOnClosingEvenWhileTheOpeningReportRuns)
{
    // Holds the report made on opening, so that the next message arrives while it is still under
    // way.
    server.faults().stall("/session/read");
    enter();
    WAIT_FOR(server.faults().stalledCount() == 1);
    const qint64 id = world.send(peer, groupChat, {"八点"}).id;
    WAIT_FOR(!inChat("八点").isNull());
    selectedSessionIdProvider().set({});
    WAIT_FOR(descendantsOf<ChatMessageList>(mainWindow()).isEmpty());
    server.faults().release();
    WAIT_FOR(server.lastRequest("/session/read").param("messageId").integer() == id);
    // One report from the opening and one from the closing, which carries the later id.
    EXPECT_EQ(server.requestCount("/session/read"), 2);
}

TEST_F(GroupChat, AnswersInvitations)
{
    launchSynced();
    world.invite(world.createGroup("读书会", peer, {}), peer, me);
    open(chat);
    // The fault is good for one request, so the buttons must survive the failure for the second
    // press to succeed.
    server.faults().fail("/group/invite/request/invitee/approve", "邀请已过期", 500, 1);
    click("同意");
    ASSERT_TRUE(sees("操作失败: 邀请已过期"));
    click("同意");
    ASSERT_TRUE(sees("已同意*"));
    ASSERT_TRUE(seesNo("拒绝"));

    world.invite(world.createGroup("跑步团", peer, {}), peer, me);
    click("拒绝");
    ASSERT_TRUE(sees("已拒绝入群邀请"));
    ASSERT_TRUE(seesNo("同意"));
}

} // namespace ondrel::test
