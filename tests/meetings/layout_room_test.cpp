/*
 * Puts the real stage layout into attendees' windows and checks it against a live room, where
 * cameras, shares and a cut connection pass through the devserver's media server. show() moves the
 * layout and the driven window to one attendee, so sees and click speak of whoever was shown last.
 * Pictures are checked in two steps: arrived() waits for the track's sid, then showsPictures()
 * waits for frames of the right shape under that sid.
 */
#include "features/meeting/widgets/meeting_video_layout.h"
#include "features/meeting/widgets/meeting_video_view.h"
#include "features/meeting/widgets/network_tip_pill.h"
#include "shared/kit/layout.h"
#include "support/devserver.h"
#include "support/meeting_room.h"
#include "support/ui.h"

namespace ondrel::test {
namespace {

using livekit::TrackSource;

// Gives a ready answer in the form a source picker must return. The source is taken by value, so
// the coroutine keeps its own copy.
Task<std::optional<DesktopSource>> choose(std::optional<DesktopSource> source)
{
    co_return source;
}

class LayoutRoomTest : public testing::Test {
protected:
    /// The stage fills the attendee's window, where the test's clicks and looks now go.
    MeetingVideoLayout* show(Attendee& attendee, bool isHost, QSize size = {800, 600})
    {
        auto* layout = new MeetingVideoLayout(
            attendee.service, {.isHost = isHost, .hostName = "张老师", .onMinimize = [this] { ++minimized; }});
        layout->setFixedHeight(size.height());
        attendee.host(layout, size);
        // The old driver has to go before the new one is built. Assigning alone would construct
        // the second while the first still stood.
        m_drive.reset();
        m_drive = std::make_unique<DrivenWindow>(&attendee.window);
        return layout;
    }

    std::unique_ptr<Attendee> join(const QString& identity, bool isHost, const QString& name = {})
    {
        return meeting.join(identity, isHost, name);
    }

    // Call it only after show() has put a layout into this window, since the reference is to the
    // first view found there.
    static MeetingVideoView& videoOf(Attendee& attendee)
    {
        return *descendantsOf<MeetingVideoView>(&attendee.window).value(0);
    }

    /// The publication's sid once its track is here.
    static QString arrived(Attendee& viewer, const QString& identity, TrackSource source)
    {
        if (const livekit::Room* room = viewer.service.room())
            for (const livekit::Participant& remote : room->remoteParticipants())
                if (const livekit::Publication* publication = remote.publication(source);
                    remote.identity == identity && publication && publication->subscribed && !publication->muted)
                    return publication->sid;
        return {};
    }

    /// The view shows pictures of that shape, as they arrive.
    static bool showsPictures(Attendee& viewer, const QString& sid, double aspect)
    {
        const MeetingVideoView& view = videoOf(viewer);
        return view.isVisible() && view.key() == sid && view.hasFrame() &&
               std::abs(double(view.frame().width()) / view.frame().height() - aspect) < 0.05;
    }

    // The order matters: the meeting is built on the server, and the two references below it point
    // into the meeting.
    devserver::Server& server = startDevserver(Seed::Nothing);
    MeetingRoom meeting{server};
    devserver::MediaServer& media = meeting.media;
    const QString& room = meeting.room;
    int minimized = 0;

private:
    std::unique_ptr<DrivenWindow> m_drive;
};

TEST_F(LayoutRoomTest, TheHostsCameraThenItsShareReachTheMember)
{
    qputenv("ONDREL_SYSTEM_AUDIO", "audiotestsrc is-live=true wave=sine volume=0.2");
    const auto host = join("host", true);
    const auto member = join("member", false);
    show(*member, false);
    ASSERT_TRUE(sees("张老师"));
    ASSERT_TRUE(sees("会议进行中"));

    // The camera (4:3) reaches the member, labelled with the host's own name; the host sees its own, mirrored.
    await(host->service.media().toggleCamera());
    QString camera;
    // The sid is kept, because the same camera must come back once the share has ended.
    WAIT_FOR(!(camera = arrived(*member, "host", TrackSource::Camera)).isEmpty());
    WAIT_FOR(showsPictures(*member, camera, 4.0 / 3));
    EXPECT_TRUE(sees("主持人"));
    EXPECT_TRUE(seesNo("会议进行中"));
    show(*host, true);
    ASSERT_TRUE(sees("您"));
    WAIT_FOR(videoOf(*host).hasFrame());

    // A cancelled picker changes nothing.
    std::optional<DesktopSource> picked;
    // Captures the variable by reference: the same picker answers with nothing now and with the
    // screen once it is assigned below.
    host->service.media().setSourcePicker([&](QWidget*) { return choose(picked); });
    await(host->service.media().toggleScreenShare(&host->window));
    EXPECT_EQ(videoOf(*host).key(), host->service.localParticipant()->publication(TrackSource::Camera)->sid);
    EXPECT_TRUE(videoOf(*host).isVisible());

    // The share (16:9) takes the camera's place; the sharer sees its placeholder instead.
    picked = DesktopSource{"screen:0", "整个屏幕", false,
                           "videotestsrc is-live=true pattern=ball ! video/x-raw,width=640,height=360"};
    await(host->service.media().toggleScreenShare(&host->window));
    ASSERT_TRUE(sees("您正在共享屏幕"));
    EXPECT_TRUE(sees("所有参会者正在实时观看您的屏幕"));
    EXPECT_FALSE(videoOf(*host).isVisible());
    QString screen;
    WAIT_FOR(!(screen = arrived(*member, "host", TrackSource::ScreenShare)).isEmpty());
    WAIT_FOR(showsPictures(*member, screen, 16.0 / 9));

    click("最小化悬浮窗");
    EXPECT_EQ(minimized, 1);
    click("停止共享");
    ASSERT_TRUE(seesNo("您正在共享屏幕"));
    WAIT_FOR(!host->publishes("screen_share"));
    // The old sid again: the camera stayed published under the share and was not started anew.
    WAIT_FOR(showsPictures(*member, camera, 4.0 / 3));
    EXPECT_EQ(member->service.media().isScreenSharing(), false);
}

TEST_F(LayoutRoomTest, TheWaitingViewAndTheMembersOwnCamera)
{
    // Never joined, so its service has no room.
    Attendee alone;
    MeetingVideoLayout* layout = show(alone, false);
    // Not connecting and not connected: disconnected, with the spinner still turning.
    ASSERT_TRUE(sees("会议已断开"));
    EXPECT_EQ(layout->view(), StageView::Waiting);
    // The pointer is used again for the member's layout below.
    discard(layout);

    const auto host = join("host", true);
    const auto member = join("member", false);
    layout = show(*member, false);
    ASSERT_TRUE(sees("会议进行中"));
    // With no remote camera a member sees its own.
    await(member->service.media().toggleCamera());
    ASSERT_TRUE(sees("您"));
    WAIT_FOR(videoOf(*member).hasFrame());
    // Compact mode drops the secondary lines.
    await(member->service.media().toggleCamera());
    ASSERT_TRUE(sees("会议进行中"));
    layout->setCompact(true);
    ASSERT_TRUE(seesNo("会议进行中"));
    EXPECT_TRUE(isShown("张老师"));
}

TEST_F(LayoutRoomTest, AMembersShareIsTheHostsToo)
{
    const auto host = join("host", true);
    // The third argument is the display name, here a JSON text whose nickname is empty.
    const auto member = join("member", false, R"({"nickname":""})");
    member->service.media().setSourcePicker([](QWidget*) {
        return choose(DesktopSource{"screen:0", "整个屏幕", false,
                                    "videotestsrc is-live=true ! video/x-raw,width=640,height=360"});
    });
    MeetingVideoLayout* layout = show(*host, true, {300, 340});
    layout->setCompact(true);
    // The other direction from the first case: the member publishes and the host watches, in a
    // small window.
    await(member->service.media().toggleScreenShare(&member->window));
    // Compact: the sharer's name in the corner over the share; a name text that gives none reads "参会者".
    QString screen;
    WAIT_FOR(!(screen = arrived(*host, "member", TrackSource::ScreenShare)).isEmpty());
    WAIT_FOR(showsPictures(*host, screen, 16.0 / 9));
    EXPECT_TRUE(sees("参会者"));
    EXPECT_EQ(layout->view(), StageView::RemoteShare);
}

TEST_F(LayoutRoomTest, TheNetworkTipFadesInOverTheStageAndTakesNoClicks)
{
    const auto host = join("host", true);
    MeetingVideoLayout* layout = show(*host, true);
    ASSERT_TRUE(sees("会议进行中"));
    // A sound link shows none, however many of its reports come.
    int reports = 0;
    // Starts from the present state and is only ever or-ed, so a tip that came and went between
    // two checks would still be caught.
    bool tipped = host->service.networkTip().has_value();
    // The context object of both listeners. It is declared after the counters they write to, so it
    // is destroyed before them.
    const QObject watcher;
    host->service.room()->events.listen(&watcher, [&](const livekit::RoomEvent& event) {
        reports += event.kind == livekit::RoomEvent::Kind::ConnectionQualityChanged;
    });
    host->service.changed.listen(&watcher, [&] { tipped |= host->service.networkTip().has_value(); });
    // Two reports have to arrive first, or the absence of a tip would prove nothing.
    WAIT_FOR(reports >= 2);
    ASSERT_FALSE(tipped);
    media.cutSignal(room, "host", devserver::MediaServer::Cut::Close);
    ASSERT_TRUE(sees("您当前的网络不佳"));
    auto* tip = descendantsOf<NetworkTipPill>(layout).value(0);
    // Still below 1 just after the text is found, so the tip fades in rather than appearing at
    // once.
    EXPECT_LT(tip->shown(), 1);
    WAIT_FOR(tip->shown() == 1);
    // With this attribute Qt passes mouse events on to the stage beneath.
    EXPECT_TRUE(tip->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(tip->geometry().top(), 68);
    // The tip goes after its five seconds, fading out.
    WAIT_FOR(!tip->tip());
}

} // namespace
} // namespace ondrel::test
