/*
 * Creates a real meeting through the app and shots its room while waiting, leaving, with the
 * camera on and with the bars hidden. The room lives in a window of its own, so the test fetches
 * that window and its service before going on.
 */
#include "features/meeting/session/livekit_service.h"
#include "shared/navigation/router.h"
#include "shared/widgets/window/sub_window.h"
#include "shots/shots.h"
#include "support/room_page_driver.h"

namespace ondrel::test {

TEST_P(Shots, MeetingRoom)
{
    launchSignedIn(GetParam());
    routerProvider().push("/ondrel_meeting");
    click("创建会议");
    click("确认创建");
    // all()[0] below needs the window to exist, and it appears some time after the click.
    WAIT_FOR(SubWindow::all().size() == 1 && SubWindow::all()[0]->isVisible());
    SubWindow* window = SubWindow::all()[0];
    LiveKitService& service = liveKitServiceProvider(*window);
    WAIT_FOR(service.isConnected());
    // A minimum size would keep resize() from reaching smaller test sizes, so it is lifted first.
    window->setMinimumSize(0, 0);
    window->resize(GetParam());
    const DrivenWindow driving(window);
    showBars(window);
    ASSERT_TRUE(sees("Ondrel会议"));
    shot("meeting-room-waiting");

    click("离开");
    ASSERT_TRUE(sees("主持人选项"));
    shot("meeting-room-leave-sheet");
    press(Qt::Key_Escape);
    ASSERT_TRUE(seesNo("主持人选项"));

    await(service.media().toggleCamera());
    showBars(window);
    WAIT_FOR(service.media().isCameraEnabled());
    ASSERT_TRUE(seesNo("会议进行中"));
    shot("meeting-room-camera");

    clickAt(stageSpot(window));
    // The click hides the bars, and the page's own state is checked before the text.
    WAIT_FOR(!pageOf(window)->areControlsShown());
    ASSERT_TRUE(seesNo("离开"));
    shot("meeting-room-bars-hidden");
}

} // namespace ondrel::test
