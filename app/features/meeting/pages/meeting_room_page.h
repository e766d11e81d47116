#pragma once

#include "core/common/clock.h"
#include "core/common/json.h"
#include "core/common/task.h"
#include "shared/kit/animation.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace ondrel {

class LiveKitService;
class MeetingControlBar;
class MeetingTopBar;
class MeetingVideoLayout;

/// What the room page is opened with: a meeting window's launch values, or the extra of "/livekit_meeting_room".
struct MeetingRoomArgs {
    QString roomId;
    QString token;
    QString serverUrl;
    bool isHost = false;
    /// As the server gave it; may be empty.
    QString displayName;
    QString hostName;
    std::optional<QString> hostAvatarUrl;

    /// Missing texts are empty, a missing "isHost" false, a missing "hostName" the display name.
    static MeetingRoomArgs fromExtra(const Json& extra);
};

/// The screen of a meeting on the media server, in a meeting window or in the main window: it joins the room, lays
/// the stage over all of it with the top bar and the control bar, which hide themselves, opens the drawers, and owns
/// leaving. The host leaving ends the meeting for everyone; a removal, an ended meeting or a second login closes it
/// with the reason shown in the main window. In the main window, leaving goes back to the screen before.
class MeetingRoomPage : public QWidget {
public:
    explicit MeetingRoomPage(MeetingRoomArgs args);
    ~MeetingRoomPage() override;

    bool areControlsShown() const { return m_showControls; }
    bool isCompact() const { return m_compact; }
    qint64 elapsedSeconds() const { return m_elapsedSeconds; }

protected:
    void showEvent(QShowEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open();
    void tick();
    Task<> connectToRoom();
    void onServiceChanged();
    /// Why the meeting ended, where it stays readable: the main window.
    void tellInMainWindow(const QString& text);
    void refresh();
    bool isManager() const;

    void startControlsTimer();
    void toggleControls();
    /// The pointer moving over the page is the desktop's tap that brings the bars: the button under it is there when
    /// the click comes.
    void pointerMoved(QPoint global);
    void setControlsShown(bool shown);
    void arrange();
    void placeBars();
    QWidgetList bars() const;

    Task<> showDrawer(Task<> drawer);
    Task<> showLeaveConfirmDialog();
    Task<> leaveMeeting();
    Task<> exitMeetingPage();
    void minimizeMeeting();

    MeetingRoomArgs m_args;
    /// The window whose service and flags the page uses, once it is in one.
    QWidget* m_window = nullptr;
    LiveKitService* m_service = nullptr;
    MeetingVideoLayout* m_layout = nullptr;
    MeetingTopBar* m_topBar = nullptr;
    MeetingControlBar* m_controlBar = nullptr;
    QWidget* m_badge = nullptr;
    QWidget* m_leavingScreen = nullptr;
    /// Where the window's pointer moves are watched, before any widget takes them.
    QPointer<QWindow> m_pointerWindow;
    std::optional<QPoint> m_pointerAt;
    int m_openDrawers = 0;

    qint64 m_elapsedSeconds = 0;
    bool m_showControls = true;
    bool m_compact = false;
    bool m_disconnectHandled = false;
    bool m_isExiting = false;
    bool m_isLeaving = false;
    /// This page's join has begun: the service's roles are of this meeting from now on.
    bool m_joinBegun = false;
    /// The main window was closed meanwhile, and closes once the meeting is left.
    bool m_closesWindow = false;
    Tween m_slide{this, 1, [this] { placeBars(); }};
    Tween m_fade{this, 1, [this] { placeBars(); }};
    Timer m_controlsTimer{[this] {
        if (m_showControls)
            setControlsShown(false);
    }};
    Timer m_durationTimer{[this] { tick(); }};
};

} // namespace ondrel
