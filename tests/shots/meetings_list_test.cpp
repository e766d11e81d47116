/*
 * Shots the participant drawer for a host with five others in the room: the full list, a search
 * and the menu of one entry. Roles and the camera are set up before the drawer opens, so the list
 * has an admin and an open camera to show.
 */
#include "features/meeting/widgets/participant_list_drawer.h"
#include "shots/shots.h"
#include "support/meeting_room.h"

namespace ondrel::test {

namespace {

// Agrees to the role change in place of a dialog.
Task<bool> agreed(bool, QString, QString)
{
    co_return true;
}

} // namespace

TEST_P(Shots, MeetingParticipantList)
{
    launchSignedIn(GetParam());
    MeetingRoom meeting(server);
    const auto host = meeting.join("10001", true, "林一舟");
    std::vector<std::unique_ptr<Attendee>> others;
    // The size is read before the push, so ids run from u2 (0 + 2) to u6 (4 + 2), and others[1] is
    // u3.
    for (const char* name : {"苏晚晴", "陈默", "周小川", "Alice Wang", "赵一鸣"})
        others.push_back(meeting.join(QString("u%1").arg(others.size() + 2), false, name));
    await(host->service.setParticipantRole(true, "u2", meeting.room, agreed));
    await(others[1]->service.media().toggleCamera());
    auto* stage = new QWidget;
    stage->setFixedHeight(GetParam().height());
    host->host(stage, GetParam());
    const DrivenWindow drive(&host->window);
    // Kept in a variable so the drawer's task lives until the test ends.
    const Task<> drawer = MeetingParticipantList::show(stage, &host->service, true, meeting.room);
    ASSERT_TRUE(sees("参与者 (6)"));
    ASSERT_TRUE(sees("摄像头已开启"));
    ASSERT_TRUE(sees("管理员"));
    shot("meeting-participants");
    // Upper case on purpose: the entry it should keep is written with "Al".
    fill("搜索成员", "AL");
    ASSERT_TRUE(seesNo("陈默"));
    shot("meeting-participants-search");
    click("更多操作");
    ASSERT_TRUE(sees("移出会议"));
    shot("meeting-participants-menu");
}

} // namespace ondrel::test
