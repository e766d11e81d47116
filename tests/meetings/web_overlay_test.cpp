#include "shared/navigation/router.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/meeting_pip_overlay/meeting_overlay.h"
#include "shared/widgets/meeting_pip_overlay/meeting_pip_manager.h"
#include "support/app_test.h"
#include "support/ui.h"

#include <QJsonObject>

namespace ondrel::test {
namespace {

using Action = MeetingOverlayWidget::Action;

TEST(WebOverlayActions, AddressesByTheirWordsAndCallsByTheExactType)
{
    struct Case {
        QString text;
        Action ofAddress;
        Action ofType;
    };
    for (const auto& [text, ofAddress, ofType] : {
             Case{"MINIMIZE_MEETING", Action::Minimize, Action::Minimize},
             Case{"MEETING_ENDED", Action::End, Action::End},
             Case{"LEFT", Action::End, Action::End},
             Case{"KICKED", Action::End, Action::End},
             Case{"ondrelmeeting://minimize_meeting?then=LEFT", Action::Minimize, Action::None},
             Case{"ondrelmeeting://kicked", Action::End, Action::None},
             Case{"left", Action::End, Action::None},
             Case{"MEETING_ENDED_SOON", Action::End, Action::None},
             Case{"RAISE_HAND", Action::None, Action::None},
             Case{"", Action::None, Action::None},
         }) {
        EXPECT_EQ(MeetingOverlayWidget::actionOfAddress(text), ofAddress) << text.toStdString();
        EXPECT_EQ(MeetingOverlayWidget::actionOfType(text), ofType) << text.toStdString();
    }
}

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
    MeetingOverlayWidget* overlay = manager.overlay();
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

TEST_F(WebOverlay, AnAddressThatIsNoWebPageShowsWhyAndLeavesNothingBehind)
{
    launchSignedIn();
    const QString before = location();
    routerProvider().push("/ondrel_meeting_room", QJsonObject{{"joinUrl", "javascript:alert(1)"}, {"roomId", "1"}});
    ASSERT_TRUE(sees("会议地址无效，无法打开网页会议"));
    EXPECT_FALSE(MeetingPipManager::instance().hasEntry());
    EXPECT_FALSE(callInProgressProvider().get());
    click("返回");
    ASSERT_TRUE(seesNo("会议地址无效，无法打开网页会议"));
    EXPECT_EQ(location(), before);
}

} // namespace
} // namespace ondrel::test
