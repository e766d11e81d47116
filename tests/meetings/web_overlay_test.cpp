/*
 * Checks the overlay of a web meeting: which page addresses and message types lead to which
 * action, how the card is minimized, dragged, resized and closed within the main window, and what
 * shows when there is no web page to open. The window tests sign in first and, except for the
 * last, watch the single MeetingPipManager instance, whose entry and the call-in-progress flag
 * have to rise and fall together. Positions are compared in main window coordinates through
 * pagesArea(), while the manager's x() and y() count from that area's corner. The last test opens
 * a SubWindow of its own.
 */
#include "shared/navigation/navigator.h"
#include "shared/navigation/router.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/meetings/meeting_overlay.h"
#include "shared/widgets/meetings/meeting_pip_manager.h"
#include "shared/widgets/window/sub_window.h"
#include "support/app_test.h"
#include "support/ui.h"

#include <QJsonDocument>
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
    // Each text goes through both functions. Addresses are matched on words inside them whatever
    // their case, types as a whole: "left" gives End as an address but None as a type. Where an
    // address holds both a minimize and a leave word, minimize wins.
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

/// Where the window's pages lie, below its title strip.
QRect pagesArea()
{
    // mapTo() gives the pages' origin in the main window's coordinates, so the result can be
    // compared with the overlay's geometry directly.
    const Navigator* pages = routerProvider().navigator();
    return {pages->mapTo(mainWindow(), QPoint()), pages->size()};
}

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
    // Without a strip of some height the next check could not tell the pages' area from the whole
    // window.
    ASSERT_GT(pagesArea().top(), 0);
    EXPECT_EQ(overlay->geometry(), pagesArea()) << "full size covers the pages only";
    find("最大化");

    manager.minimize();
    ASSERT_TRUE(manager.isMinimized());
    EXPECT_EQ(overlay->size(), MeetingPipManager::cardSize);
    const auto corner = [&] { return overlay->geometry().topLeft(); };
    const auto far = [&] { return overlay->geometry().bottomRight(); };
    // Drags end inside the window, where the pointer can be.
    drag(corner() + QPoint(40, 100), -(corner() + QPoint(39, 99)));
    // The pointer went down at corner + (40, 100) and moved by -(corner + (39, 99)), so it ended
    // at (1, 1) of the window. The card stops short of following it, at the pages' left edge and
    // topPadding below their top.
    EXPECT_EQ(corner(), pagesArea().topLeft() + QPoint(0, MeetingPipManager::topPadding))
        << "past the left and top edges";
    const QSize window = mainWindow()->size();
    const QPoint grip = corner() + QPoint(40, 100);
    // Subtracting the grip from the window's last pixel gives a move that ends on that pixel,
    // wherever the card was.
    drag(grip, QPoint(window.width() - 1, window.height() - 1) - grip);
    EXPECT_EQ(far(), pagesArea().bottomRight()) << "past the right and bottom edges";

    // A smaller window takes the card in, where the next drag starts from.
    resizeWindow(window - QSize(200, 100));
    WAIT_FOR(far() == pagesArea().bottomRight()) << far().x() << "," << far().y();
    // x() and y() must have followed the resize too. With the values from before it, the next drag
    // would start from a place the card has left.
    EXPECT_EQ(QPoint(int(manager.x()), int(manager.y())) + pagesArea().topLeft(), corner());
    drag(overlay->geometry().center(), QPoint(-30, 0));
    // A drag within the limits is not snapped: 30 px to the left moves the corner by just that and
    // keeps its height.
    EXPECT_EQ(far(), pagesArea().bottomRight() - QPoint(30, 0));

    clickAt(overlay->geometry().center());
    EXPECT_FALSE(manager.isMinimized()) << "a click opens it full size";
    EXPECT_EQ(overlay->geometry(), pagesArea());

    manager.minimize();
    // closeButton() is given in the card's own coordinates, so the card's corner is added.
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

TEST_F(WebOverlay, AMeetingWindowWithNoWebPageShowsWhyAndItsQuitClosesIt)
{
    launchSignedIn();
    for (const char* url : {"", "ftp://127.0.0.1/webmeeting/room.html"}) {
        SCOPED_TRACE(url);
        // No token, so a web meeting, and no address to open.
        QJsonObject argument{{"roomId", "8090"}};
        if (*url)
            argument["url"] = url;
        // The QPointer turns null once the window is destroyed, which is what the wait at the end
        // of the round looks for.
        const QPointer<SubWindow> window =
            SubWindow::create(QString::fromUtf8(QJsonDocument(argument).toJson(QJsonDocument::Compact)));
        ASSERT_TRUE(window && window->isVisible());
        const DrivenWindow driven(window);
        ASSERT_TRUE(sees("会议地址无效，无法打开网页会议"));
        EXPECT_FALSE(isShown("正在接入会议室网络..."));
        click("重试");
        ASSERT_TRUE(sees("会议地址无效，无法打开网页会议"));
        click("退出");
        WAIT_FOR(!window);
    }
}

} // namespace
} // namespace ondrel::test
