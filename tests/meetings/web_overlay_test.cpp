#include "shared/providers/shell_providers.h"
#include "shared/widgets/meeting_pip_overlay/meeting_overlay.h"
#include "shared/widgets/meeting_pip_overlay/meeting_pip_manager.h"
#include "support/app_test.h"
#include "support/ui.h"

namespace ondrel::test {
namespace {

using WebOverlay = AppTest;

TEST_F(WebOverlay, FloatsAsACardThatStaysInTheWindowAndHoldsTheCallsBack)
{
    launchSignedIn();
    MeetingPipManager& manager = MeetingPipManager::instance();
    const QString joinUrl = server.apiUrl() + "/webmeeting/room.html?room=1";
    manager.showMeeting(joinUrl, "1");
    ASSERT_TRUE(manager.hasEntry());
    EXPECT_TRUE(callInProgressProvider().get()) << "calls and voice notes wait";
    manager.showMeeting(server.apiUrl() + "/other", "2");
    EXPECT_EQ(manager.joinUrl(), joinUrl) << "a second meeting changes nothing";
    MeetingOverlay* overlay = manager.overlay();
    EXPECT_EQ(overlay->size(), mainWindow()->size());

    manager.minimize();
    ASSERT_TRUE(manager.isMinimized());
    EXPECT_EQ(overlay->size(), MeetingPipManager::cardSize);
    const QSize window = mainWindow()->size();
    const auto corner = [&] { return overlay->geometry().topLeft(); };
    // Drags end inside the window, where the pointer can be.
    drag(corner() + QPoint(40, 100), -(corner() + QPoint(39, 99)));
    EXPECT_EQ(corner(), QPoint(0, MeetingPipManager::topPadding)) << "past the left and top edges";
    drag(corner() + QPoint(40, 100), QPoint(window.width() - 41, window.height() - 101));
    EXPECT_EQ(overlay->geometry().bottomRight(), QPoint(window.width() - 1, window.height() - 1))
        << "past the right and bottom edges";

    clickAt(corner() + QPoint(40, 100));
    EXPECT_FALSE(manager.isMinimized()) << "a click opens it full size";
    EXPECT_EQ(overlay->size(), window);

    manager.minimize();
    clickAt(overlay->geometry().topLeft() + overlay->closeButton().center());
    EXPECT_FALSE(manager.hasEntry());
    EXPECT_FALSE(callInProgressProvider().get());
}

} // namespace
} // namespace ondrel::test
