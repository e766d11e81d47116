#include "features/meeting/widgets/meeting_video_layout.h"
#include "features/meeting/widgets/meeting_video_view.h"
#include "shared/kit/layout.h"
#include "shots/shots.h"
#include "support/meeting_room.h"

namespace ondrel::test {

namespace {

Task<std::optional<DesktopSource>> screen()
{
    co_return DesktopSource{"screen:0", "整个屏幕", false,
                            "videotestsrc is-live=true pattern=ball ! video/x-raw,width=1280,height=720"};
}

MeetingVideoLayout* stage(Attendee& attendee, bool isHost, QSize size)
{
    auto* layout = new MeetingVideoLayout(attendee.service, {.isHost = isHost, .hostName = "张老师"});
    attendee.host(layout, size);
    return layout;
}

bool showsVideo(Attendee& attendee)
{
    const auto views = descendantsOf<MeetingVideoView>(&attendee.window);
    return !views.isEmpty() && views[0]->isVisible() && views[0]->hasFrame();
}

} // namespace

TEST_P(Shots, MeetingLayoutWaitingAndHost)
{
    launch(GetParam());
    auto& media = server.state<devserver::MediaServer>();
    const auto alone = absentAttendee("member");
    stage(*alone, false, GetParam());
    ASSERT_TRUE(sees("会议已断开"));
    shot("meeting-layout-disconnected");

    const auto host = joinMeeting(media, "host", true);
    const auto member = joinMeeting(media, "member", false);
    stage(*member, false, GetParam());
    ASSERT_TRUE(sees("会议进行中"));
    shot("meeting-layout-host");
}

TEST_P(Shots, MeetingLayoutCameraAndShare)
{
    launch(GetParam());
    auto& media = server.state<devserver::MediaServer>();
    const auto host = joinMeeting(media, "host", true);
    const auto member = joinMeeting(media, "member", false);
    await(host->service.toggleCamera());
    stage(*member, false, GetParam());
    ASSERT_TRUE(sees("主持人"));
    ASSERT_TRUE(seesNo("会议进行中"));
    WAIT_FOR(showsVideo(*member));
    shot("meeting-layout-camera");

    host->service.setSourcePicker([](QWidget*) { return screen(); });
    await(host->service.toggleScreenShare(&host->window));
    MeetingVideoLayout* shown = descendantsOf<MeetingVideoLayout>(&member->window).value(0);
    WAIT_FOR(shown->view() == StageView::RemoteShare && showsVideo(*member));
    shot("meeting-layout-remote-share");

    stage(*host, true, GetParam());
    ASSERT_TRUE(sees("您正在共享屏幕"));
    shot("meeting-layout-own-share");
}

TEST_P(Shots, MeetingLayoutCompactAndTip)
{
    launch(GetParam());
    auto& media = server.state<devserver::MediaServer>();
    const auto host = joinMeeting(media, "host", true);
    MeetingVideoLayout* layout = stage(*host, true, GetParam());
    ASSERT_TRUE(sees("会议进行中"));
    media.cutSignal(meetingRoom, "host", devserver::MediaServer::Cut::Close);
    ASSERT_TRUE(sees("您当前的网络不佳"));
    shot("meeting-layout-network-tip");

    host->window.resize(300, 340);
    layout->setCompact(true);
    ASSERT_TRUE(seesNo("会议进行中"));
    shot("meeting-layout-compact");
}

} // namespace ondrel::test
