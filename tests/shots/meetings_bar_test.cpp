/*
 * Puts three attendees in one meeting room and shots the control bar as a member and as the host
 * see it. Two members ask for the microphone, and the host's bar counts them and opens the drawer
 * of requests. Approving one of them moves it to the drawer's list of speakers.
 */
#include "features/meeting/widgets/meeting_control_bar.h"
#include "features/meeting/widgets/mic_request_drawer.h"
#include "shots/shots.h"
#include "support/meeting_room.h"

namespace ondrel::test {

TEST_P(Shots, MeetingBar)
{
    launch(GetParam());
    MeetingRoom meeting(server);
    const auto host = meeting.join("host", true);
    const auto member = meeting.join("member", false, R"({"nickname":"小红"})");
    const auto other = meeting.join("other", false, R"({"nickname":"Alex"})");
    // Outlives the callback that fills it, so the drawer's task is not destroyed as soon as the
    // click is handled.
    Task<> drawer;
    host->host(new MeetingControlBar(
                   host->service, true,
                   {.onMicRequests = [&] { drawer = showMicRequestDrawer(&host->window, &host->service, true); }}),
               GetParam());
    member->host(new MeetingControlBar(member->service, false, {}), GetParam());
    await(other->service.sendMicRequest());
    await(member->service.sendMicRequest());
    // Requests reach the host over the room, so both must have arrived before the bar can read
    // "(2)".
    WAIT_FOR(host->service.micRequests().size() == 2);
    {
        // Clicks and checks go to the member's window until this block ends, and to the host's
        // after it.
        const DrivenWindow driving(&member->window);
        ASSERT_TRUE(sees("*申请中*"));
        shot("meeting-bar-member");
    }
    const DrivenWindow driving(&host->window);
    ASSERT_TRUE(sees("连麦*(2)"));
    shot("meeting-bar");
    click("连麦*(2)");
    ASSERT_TRUE(sees("申请开启麦克风"));
    shot("meeting-mic-requests");
    await(host->service.approveMicRequest("member", true));
    click("已开连麦");
    ASSERT_TRUE(sees("正在连麦中"));
    shot("meeting-mic-speakers");
}

} // namespace ondrel::test
