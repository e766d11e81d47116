/*
 * Shots the meeting chat empty, filled as the host sees it, and read-only as a plain member sees
 * it. Three attendees share one room, and their drawers are shown in turn in the main window.
 */
#include "features/meeting/widgets/meeting_chat_drawer.h"
#include "shots/shots.h"
#include "support/meeting_room.h"

namespace ondrel::test {

namespace {

// Takes the place of the confirmation dialog: it says yes to any question, so the role changes
// without a click.
Task<bool> agreed(bool, QString, QString)
{
    co_return true;
}

} // namespace

TEST_P(Shots, MeetingChat)
{
    launchSignedIn(GetParam());
    MeetingRoom room(server);
    const auto host = room.join("host", true, R"({"nickname":"陈思远"})");
    const auto admin = room.join("admin", false, R"({"nickname":"林晓"})");
    const auto member = room.join("member", false, R"({"nickname":"王雨桐"})");

    await(host->service.setParticipantRole(true, "admin", room.room, agreed));
    // The new role travels through the room. The admin sends messages below, so it must have
    // arrived first.
    WAIT_FOR(admin->service.isLocalHostOrAdmin());
    // Waits for the notice to go, or it would lie over the shots.
    ASSERT_TRUE(seesNo("您已被设为管理员，已获得主持权限"));

    MeetingChatDrawer::show(mainWindow(), &host->service, true);
    ASSERT_TRUE(sees("暂无消息"));
    shot("meeting-chat-empty");

    await(host->service.sendChatMessage("大家好，会议马上开始，请把麦克风关掉"));
    await(admin->service.sendChatMessage("收到。今天先过一遍上周的进度，再看新版本的排期。"));
    await(host->service.sendChatMessage("好的，议程我发在群里了"));
    await(admin->service.sendChatMessage("我这边准备共享屏幕，大约十分钟\n之后留给大家提问"));
    // The member's drawer is opened later, so its service must hold all four messages too.
    WAIT_FOR(member->service.chatMessages().size() == 4 && host->service.chatMessages().size() == 4);
    ASSERT_TRUE(sees("我这边准备共享屏幕*"));
    shot("meeting-chat");

    click("关闭");
    MeetingChatDrawer::show(mainWindow(), &member->service, false);
    ASSERT_TRUE(sees("仅主持人和管理员可发送消息"));
    shot("meeting-chat-member");
}

} // namespace ondrel::test
