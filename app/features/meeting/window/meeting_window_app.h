#pragma once

#include "core/common/task.h"
#include "shared/utils/meeting_launch.h"

#include <functional>

namespace ondrel {

class Navigator;
class SubWindow;

/// The root of a meeting window: dark whatever the main window's theme, with a navigator of its own over which its
/// toasts and dialogs show, and a container of its own (the window's `LiveKitService`, `meetingInfoProvider`,
/// `SystemPipService`, which start fresh with it). It shows the room page for a room of the media server, else the web
/// meeting page standalone. A close of the window reaches its close handler.
class MeetingWindowApp : public QObject {
public:
    MeetingWindowApp(SubWindow& window, MeetingLaunch launch);

    /// The app of the meeting window that holds `context`; null in the main window.
    static MeetingWindowApp* of(const QWidget* context);

    const MeetingLaunch& launch() const { return m_launch; }
    SubWindow& window() const { return m_window; }
    Navigator* navigator() const { return m_navigator; }

    /// What a close of the window does instead of closing it. Until the page sets one, a room's window leaves the
    /// meeting (the host ends it) and exits; a web meeting's closes.
    void setCloseHandler(std::function<void()> handler) { m_onClose = std::move(handler); }

    /// The exit through the room page: the stored launch id goes, and the window hides and closes. Once only; it goes
    /// on though the window ends meanwhile.
    void exit();

private:
    void showRoom();
    void showWebMeeting();
    Task<> leaveAndExit();

    SubWindow& m_window;
    MeetingLaunch m_launch;
    Navigator* m_navigator = nullptr;
    std::function<void()> m_onClose;
    bool m_isExiting = false;
};

} // namespace ondrel
