#include "features/meeting/window/meeting_window_app.h"

#include "core/common/log.h"
#include "core/network/secure_storage_helper.h"
#include "services/api/meeting_api_service.h"
#include "shared/kit/layout.h"
#include "shared/navigation/router.h"
#include "shared/theme/theme.h"
#include "shared/widgets/meetings/meeting_overlay.h"
#include "shared/widgets/window/sub_window.h"

#include <QPainter>

namespace ondrel {

namespace {

constexpr char roomRoute[] = "/livekit_meeting_room";

/// Outlives the window that it closes.
Task<> exitWindow(QPointer<SubWindow> window)
{
    plainLog("[MeetingRoom] Executing windowManager.hide() and close()...");
    // A key that cannot be deleted is only logged: the window closes all the same.
    try {
        co_await SecureStorageHelper::remove(MeetingLaunch::activeLaunchIdKey);
    } catch (const std::exception& error) {
        plainLog("[MeetingRoom] windowManager close error: %1", errorText(error));
    }
    try {
        if (!window)
            throw std::runtime_error("the window has gone");
        window->hide();
        window->setPreventClose(false);
        window->close();
        plainLog("[MeetingRoom] windowManager.close() finished successfully.");
    } catch (const std::exception& error) {
        plainLog("[MeetingRoom] windowManager close error: %1", errorText(error));
    }
}

/// The dark ground under the web meeting.
class DarkGround : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colors::page); }
};

} // namespace

MeetingWindowApp::MeetingWindowApp(SubWindow& window, MeetingLaunch launch)
    : QObject(&window), m_window(window), m_launch(std::move(launch))
{
    Theme::keepDark(&window);
    window.closeRequested.listen(this, [this] {
        if (m_onClose)
            m_onClose();
    });
    if (m_launch.hasRoom())
        showRoom();
    else
        showWebMeeting();
}

MeetingWindowApp* MeetingWindowApp::of(const QWidget* context)
{
    const SubWindow* window = SubWindow::of(context);
    return window ? window->findChild<MeetingWindowApp*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void MeetingWindowApp::showRoom()
{
    m_navigator = new Navigator;
    Column{m_navigator}.attachTo(&m_window);
    const QJsonObject extra = m_launch.fallbackExtra();
    Layer* page =
        pageLayer(routerProvider().buildPage(Path(roomRoute), extra, false), {.transition = Transition::None});
    page->route = roomRoute;
    m_navigator->setRoot(page);
    m_onClose = [this] { leaveAndExit(); };
}

void MeetingWindowApp::showWebMeeting()
{
    // Toasts and dialogs of the web meeting's window show over its page.
    m_navigator = new Navigator;
    Column{m_navigator}.attachTo(&m_window);
    m_navigator->setRoot(pageLayer(new DarkGround, {.transition = Transition::None}));
    new MeetingOverlayWidget(&m_window, m_launch.url.value_or(""), true);
    m_onClose = [this] { m_window.setPreventClose(false); };
}

Task<> MeetingWindowApp::leaveAndExit()
{
    if (m_isExiting)
        co_return;
    const QString roomId = m_launch.roomId;
    if (m_launch.isHost)
        co_await MeetingApiService::endMeeting(roomId);
    else
        co_await MeetingApiService::leaveMeeting(roomId);
    exit();
}

void MeetingWindowApp::exit()
{
    if (std::exchange(m_isExiting, true))
        return;
    exitWindow(&m_window);
}

} // namespace ondrel
