/*
 * Shots the meeting stage in its states: disconnected, waiting, camera, a remote and an own screen
 * share, a poor network and compact. Attendees join a room on the test server, and each gets a
 * layout in a window of its own. DrivenWindow picks the window that checks and shots work on, so
 * it has to change whenever the other side is to be seen.
 */
#include "features/meeting/widgets/meeting_video_layout.h"
#include "features/meeting/widgets/meeting_video_view.h"
#include "shared/kit/layout.h"
#include "shots/shots.h"
#include "support/meeting_room.h"

namespace ondrel::test {

namespace {

// Answers the source picker with a moving test pattern of 1280 by 720, described as a GStreamer
// pipeline, so no real screen is captured.
Task<std::optional<DesktopSource>> screen()
{
    co_return DesktopSource{"screen:0", "整个屏幕", false,
                            "videotestsrc is-live=true pattern=ball ! video/x-raw,width=1280,height=720"};
}

// Builds a layout on the attendee's service and puts it in that attendee's window. The height is
// fixed to the full window, which a test that shrinks the window has to undo.
MeetingVideoLayout* stage(Attendee& attendee, bool isHost, QSize size)
{
    auto* layout = new MeetingVideoLayout(attendee.service, {.isHost = isHost, .hostName = "张老师"});
    layout->setFixedHeight(size.height());
    attendee.host(layout, size);
    return layout;
}

// True once the first video view is visible and has a frame. The empty check must come first, as
// views[0] needs an element.
bool showsVideo(Attendee& attendee)
{
    const auto views = descendantsOf<MeetingVideoView>(&attendee.window);
    return !views.isEmpty() && views[0]->isVisible() && views[0]->hasFrame();
}

} // namespace

TEST_P(Shots, MeetingLayoutWaitingAndHost)
{
    launch(GetParam());
    MeetingRoom meeting(server);
    // Never joins a room, so its stage shows the disconnected state.
    Attendee alone;
    stage(alone, false, GetParam());
    {
        const DrivenWindow drive(&alone.window);
        ASSERT_TRUE(sees("会议已断开"));
        shot("meeting-layout-disconnected");
    }

    const auto host = meeting.join("host", true);
    const auto member = meeting.join("member", false);
    stage(*member, false, GetParam());
    const DrivenWindow drive(&member->window);
    ASSERT_TRUE(sees("会议进行中"));
    shot("meeting-layout-host");
}

TEST_P(Shots, MeetingLayoutCameraAndShare)
{
    launch(GetParam());
    MeetingRoom meeting(server);
    const auto host = meeting.join("host", true);
    const auto member = meeting.join("member", false);
    await(host->service.media().toggleCamera());
    stage(*member, false, GetParam());
    // Optional, so that driving can end in the middle of the test and start again on another
    // window.
    std::optional<DrivenWindow> drive(std::in_place, &member->window);
    ASSERT_TRUE(sees("主持人"));
    ASSERT_TRUE(seesNo("会议进行中"));
    WAIT_FOR(showsVideo(*member));
    shot("meeting-layout-camera");

    host->service.media().setSourcePicker([](QWidget*) { return screen(); });
    await(host->service.media().toggleScreenShare(&host->window));
    // stage() was called without keeping its result, so the layout is looked up in the window.
    MeetingVideoLayout* shown = descendantsOf<MeetingVideoLayout>(&member->window).value(0);
    // The view can switch before the share has delivered a picture, so both are waited for.
    WAIT_FOR(shown->view() == StageView::RemoteShare && showsVideo(*member));
    shot("meeting-layout-remote-share");

    stage(*host, true, GetParam());
    drive.reset();
    drive.emplace(&host->window);
    ASSERT_TRUE(sees("您正在共享屏幕"));
    shot("meeting-layout-own-share");
}

TEST_P(Shots, MeetingLayoutCompactAndTip)
{
    launch(GetParam());
    MeetingRoom meeting(server);
    const auto host = meeting.join("host", true);
    MeetingVideoLayout* layout = stage(*host, true, GetParam());
    const DrivenWindow drive(&host->window);
    ASSERT_TRUE(sees("会议进行中"));
    // Closes the host's signal connection from the server's side, which brings up the network tip.
    meeting.media.cutSignal(meeting.room, "host", devserver::MediaServer::Cut::Close);
    ASSERT_TRUE(sees("您当前的网络不佳"));
    shot("meeting-layout-network-tip");

    // stage() fixed the layout to the full height, so it is lowered to 340 along with the window.
    layout->setFixedHeight(340);
    host->window.resize(300, 340);
    layout->setCompact(true);
    ASSERT_TRUE(seesNo("会议进行中"));
    shot("meeting-layout-compact");
}

} // namespace ondrel::test
