#include "features/meeting/pages/meeting_room_page.h"

#include "core/common/error.h"
#include "core/common/lifetime.h"
#include "core/common/log.h"
#include "core/network/secure_storage_helper.h"
#include "features/meeting/session/livekit_service.h"
#include "features/meeting/session/meeting_info.h"
#include "features/meeting/widgets/meeting_chat_drawer.h"
#include "features/meeting/widgets/meeting_control_bar.h"
#include "features/meeting/widgets/meeting_leave_sheet.h"
#include "features/meeting/widgets/meeting_top_bar.h"
#include "features/meeting/widgets/meeting_video_layout.h"
#include "features/meeting/widgets/mic_request_drawer.h"
#include "features/meeting/widgets/participant_list_drawer.h"
#include "features/meeting/window/meeting_window_app.h"
#include "services/api/meeting_api_service.h"
#include "services/meeting/system_pip_service.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/navigator.h"
#include "shared/theme/palette.h"
#include "shared/utils/meeting_launch.h"
#include "shared/widgets/toast_util.h"

#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

namespace ondrel {

namespace {

namespace look = palette::meetingRoomPage;

/// How far each bar moves out of the window when the bars hide.
constexpr int topBarTravel = MeetingTopBar::barHeight;
constexpr int controlBarTravel = 110;
constexpr QSize compactBelow{320, 360};

QWidget* leavingScreen()
{
    return new Surface({look::ground},
                       Column{Spacing{14}, Stretch{}, Centered{new Spinner(32, look::ink)},
                              Centered{new Text("正在离开会议...", styles::body.in(look::ink))}, Stretch{}});
}

/// A bar that is `present` takes clicks from the start of its fade.
void fadeTo(QWidget* widget, double opacity, bool present)
{
    auto* effect = static_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    effect->setOpacity(opacity);
    effect->setEnabled(opacity < 1);
    widget->setVisible(present || opacity > 0);
}

} // namespace

MeetingRoomArgs MeetingRoomArgs::fromExtra(const Json& extra)
{
    // The launch's reading, with the route's own defaults.
    MeetingLaunch blank;
    blank.displayName = extra["displayName"].text();
    blank.hostName = blank.displayName;
    const MeetingLaunch launch = MeetingLaunch::fromJson(extra, std::move(blank));
    return {launch.roomId,      launch.token.value_or(""), launch.serverUrl.value_or(""), launch.isHost,
            launch.displayName, launch.hostName,           launch.hostAvatarUrl};
}

MeetingRoomPage::MeetingRoomPage(MeetingRoomArgs args) : m_args(std::move(args))
{
    setAccessibleName("会议室");
    setFocusPolicy(Qt::StrongFocus);
}

MeetingRoomPage::~MeetingRoomPage()
{
    if (m_pointerWindow)
        m_pointerWindow->removeEventFilter(this);
}

void MeetingRoomPage::showEvent(QShowEvent*)
{
    if (!m_window)
        open();
}

void MeetingRoomPage::open()
{
    m_window = window();
    m_service = &liveKitServiceProvider(*m_window);
    LiveKitService& service = *m_service;

    m_layout = new MeetingVideoLayout(service, {.isHost = isManager(),
                                                .hostName = m_args.hostName,
                                                .hostAvatarUrl = m_args.hostAvatarUrl,
                                                .onMinimize = [this] { minimizeMeeting(); }});
    m_layout->setParent(this);
    m_layout->installEventFilter(this);
    m_topBar = new MeetingTopBar(service, m_args.roomId,
                                 {.onSpeaker =
                                      [this] {
                                          startControlsTimer();
                                          m_service->media().toggleSpeakerMute();
                                      },
                                  .onMinimize = [this] { minimizeMeeting(); },
                                  .onLeave =
                                      [this] {
                                          startControlsTimer();
                                          showLeaveConfirmDialog();
                                      }});
    m_topBar->setParent(this);
    // The page's own flag only: until it joins, what the service says is of the meeting before.
    m_controlBar = new MeetingControlBar(
        service, m_args.isHost,
        {.onParticipants =
             [this] { showDrawer(MeetingParticipantList::show(this, m_service, isManager(), m_args.roomId)); },
         .onChat = [this] { showDrawer(MeetingChatDrawer::show(this, m_service, isManager())); },
         .onLeave =
             [this] {
                 startControlsTimer();
                 showLeaveConfirmDialog();
             },
         .onMicRequests = [this] { showDrawer(showMicRequestDrawer(this, m_service, isManager())); }});
    m_controlBar->setParent(this);
    m_controlBar->installEventFilter(this);
    for (QWidget* bar : bars())
        bar->setGraphicsEffect(new QGraphicsOpacityEffect(bar));
    m_badge = meetingRoomBadge(m_args.roomId);
    m_badge->setParent(this);
    m_leavingScreen = leavingScreen();
    m_leavingScreen->setParent(this);
    for (QWidget* piece : QWidgetList{m_layout, m_topBar, m_controlBar, m_badge, m_leavingScreen})
        piece->show();

    // The window's close leaves the meeting, or ends it for the host, without asking; the main window closes once
    // the meeting is left.
    if (MeetingWindowApp* app = MeetingWindowApp::of(this))
        app->setCloseHandler([page = QPointer(this)] {
            if (page && !page->m_isLeaving)
                page->leaveMeeting();
        });
    else
        m_window->installEventFilter(this);
    // Moves reach a widget only where it tracks the mouse; its window sees them all.
    m_pointerWindow = m_window->windowHandle();
    if (m_pointerWindow) {
        m_pointerWindow->installEventFilter(this);
        // A minimised window shows no tile, though its widgets stay visible: nobody sees the cameras then.
        connect(m_pointerWindow, &QWindow::windowStateChanged, this,
                [this](Qt::WindowState state) { m_service->setWindowMinimized(state == Qt::WindowMinimized); });
    }
    LiveKitMeetingPipManager::instance(*m_window).dismissPip();
    SystemPipService::of(*m_window).isInPipMode().watch(this, [this] { refresh(); });
    startControlsTimer();
    m_durationTimer.every(scaled(1s));
    arrange();
    QTimer::singleShot(0, this, [this] { connectToRoom(); });
    setFocus();
}

void MeetingRoomPage::tick()
{
    ++m_elapsedSeconds;
    m_topBar->setElapsed(m_elapsedSeconds);
}

Task<> MeetingRoomPage::connectToRoom()
{
    LiveKitService& service = *m_service;
    // Begun before the page listens: joining forgets what an earlier meeting of this window left behind.
    Task<> joining = service.connect(m_args.isHost, m_args.token, m_args.serverUrl);
    m_joinBegun = true;
    service.changed.listen(this, [this] { onServiceChanged(); });
    std::optional<QString> failure;
    try {
        co_await std::move(joining);
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    // Left while joining: the leave has done all, and the join ended with it.
    if (m_isLeaving)
        co_return;
    if (failure) {
        tellInMainWindow("连接会议失败: " + *failure);
        co_await exitMeetingPage();
        co_return;
    }
    meetingInfoProvider(*m_window).set(MeetingInfo{});
    const QString title = m_args.displayName.isEmpty() ? "会议 " + m_args.roomId : m_args.displayName;
    co_await SystemPipService::setup(m_args.hostName, m_args.roomId, title);
}

void MeetingRoomPage::onServiceChanged()
{
    const std::optional<QString>& reason = m_service->disconnectReason();
    // Leaving ends the room itself: the host's end comes back as "会议已结束", which is no news to him.
    if (!reason || m_service->isConnected() || m_disconnectHandled || m_isLeaving)
        return refresh();
    m_disconnectHandled = true;
    LiveKitMeetingPipManager::instance(*m_window).close();
    meetingInfoProvider(*m_window).set(std::nullopt);
    tellInMainWindow(*reason);
    exitMeetingPage();
}

void MeetingRoomPage::tellInMainWindow(const QString& text)
{
    if (!MeetingWindowApp::of(this))
        return ToastUtil::showIn(nullptr, text);
    // Once the meeting window has gone, however long its exit takes, so that the whole of the toast's time is seen.
    if (Navigator* main = ToastUtil::navigatorKey())
        QObject::connect(m_window, &QObject::destroyed, main, [text] { ToastUtil::showIn(nullptr, text); });
}

QWidgetList MeetingRoomPage::bars() const
{
    return {m_topBar, m_controlBar};
}

bool MeetingRoomPage::isManager() const
{
    return m_args.isHost || (m_joinBegun && m_service->isLocalHostOrAdmin());
}

void MeetingRoomPage::refresh()
{
    if (!m_window)
        return;
    m_layout->setHost(isManager());
    const bool inPip = SystemPipService::of(*m_window).isInPipMode().get();
    m_compact = inPip || width() < compactBelow.width() || height() < compactBelow.height();
    m_layout->setCompact(m_compact);
    m_badge->setVisible(m_compact && !m_isLeaving);
    m_leavingScreen->setVisible(m_isLeaving);
    m_leavingScreen->raise();
    placeBars();
}

void MeetingRoomPage::resizeEvent(QResizeEvent*)
{
    arrange();
}

void MeetingRoomPage::arrange()
{
    if (!m_window)
        return;
    m_layout->setGeometry(rect());
    m_leavingScreen->setGeometry(rect());
    m_badge->adjustSize();
    m_badge->move(8, 8);
    refresh();
}

void MeetingRoomPage::placeBars()
{
    if (!m_window)
        return;
    const double hidden = 1 - m_slide.value();
    m_topBar->setGeometry(0, -qRound(hidden * topBarTravel), width(), MeetingTopBar::barHeight);
    // The bar sets its own height for its form.
    const int barHeight = m_controlBar->maximumHeight();
    m_controlBar->setGeometry(0, height() - barHeight + qRound(hidden * controlBarTravel), width(), barHeight);
    const bool away = m_compact || m_isLeaving;
    for (QWidget* bar : bars()) {
        fadeTo(bar, away ? 0 : m_fade.value(), !away && m_showControls);
        bar->setAttribute(Qt::WA_TransparentForMouseEvents, !m_showControls);
    }
}

void MeetingRoomPage::startControlsTimer()
{
    m_controlsTimer.once(scaled(5s));
}

void MeetingRoomPage::toggleControls()
{
    setControlsShown(!m_showControls);
    if (m_showControls)
        startControlsTimer();
    else
        m_controlsTimer.stop();
}

void MeetingRoomPage::pointerMoved(QPoint global)
{
    // A drawer holds the bars as they are; a pointer at rest that the window reports again has not moved.
    if (std::exchange(m_pointerAt, global) == global || m_compact || m_isLeaving || m_openDrawers > 0 || !isVisible() ||
        !rect().contains(mapFromGlobal(global)))
        return;
    if (!m_showControls) {
        // In their place at once, fading in: the click that follows finds its button where it was.
        m_slide.jumpTo(1);
        setControlsShown(true);
    }
    startControlsTimer();
}

void MeetingRoomPage::setControlsShown(bool shown)
{
    m_showControls = shown;
    m_slide.animateTo(shown, 280ms, QEasingCurve::InOutCubic);
    m_fade.animateTo(shown, 220ms);
    placeBars();
}

bool MeetingRoomPage::eventFilter(QObject* watched, QEvent* event)
{
    // The main window's close waits until the meeting is left, or ended for the host.
    if (watched == m_window && event->type() == QEvent::Close) {
        if (m_isExiting)
            return false;
        event->ignore();
        m_closesWindow = true;
        if (!m_isLeaving)
            leaveMeeting();
        return true;
    }
    if (watched == m_pointerWindow && event->type() == QEvent::MouseMove) {
        pointerMoved(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return false;
    }
    // The bar's height follows its form, which follows the window.
    if (watched == m_controlBar && event->type() == QEvent::Resize)
        placeBars();
    // A tap anywhere on the stage that no control of it took brings the bars, or sends them away.
    const bool pressed = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (watched == m_layout && pressed && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (!m_compact && !m_isLeaving)
            toggleControls();
        return true;
    }
    return false;
}

void MeetingRoomPage::keyPressEvent(QKeyEvent* event)
{
    // Back does not leave the page by itself: it leaves the meeting, without asking.
    if (event->key() != Qt::Key_Escape)
        return QWidget::keyPressEvent(event);
    if (!m_isLeaving)
        leaveMeeting();
}

void MeetingRoomPage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::BackButton && !m_isLeaving)
        leaveMeeting();
    // Nothing reaches the page's layer, whose edge swipe would pop it.
    event->accept();
}

Task<> MeetingRoomPage::showDrawer(Task<> drawer)
{
    m_controlsTimer.stop();
    ++m_openDrawers;
    const Finally closed(this, [this] { --m_openDrawers; });
    co_await std::move(drawer);
    startControlsTimer();
}

Task<> MeetingRoomPage::showLeaveConfirmDialog()
{
    const bool isHost = m_args.isHost || m_service->isHost();
    if (co_await askToLeaveMeeting(this, isHost))
        co_await leaveMeeting();
}

Task<> MeetingRoomPage::leaveMeeting()
{
    if (m_isLeaving)
        co_return;
    m_isLeaving = true;
    refresh();
    if (MeetingWindowApp::of(this))
        m_window->hide();
    LiveKitMeetingPipManager::instance(*m_window).close();
    co_await SystemPipService::stop();
    LiveKitService& service = *m_service;
    const bool ends = m_args.isHost || service.isHost();
    // The room is left before the server hears of it: a room that the server closes keeps in the library what was
    // published in it, a thread for each microphone among it, until the process ends.
    try {
        co_await service.disconnect();
    } catch (const std::exception& error) {
        plainLog("[MeetingRoom] 断开会议失败: %1", errorText(error));
    }
    try {
        co_await MeetingApiService::leaveOrEnd(m_args.roomId, ends);
    } catch (const std::exception& error) {
        plainLog("[MeetingRoom] 通知后端失败（接口可能未实现）: %1", errorText(error));
    }
    meetingInfoProvider(*m_window).set(std::nullopt);
    co_await exitMeetingPage();
}

Task<> MeetingRoomPage::exitMeetingPage()
{
    m_isExiting = true;
    if (MeetingWindowApp* app = MeetingWindowApp::of(this)) {
        app->exit();
        co_return;
    }
    // In the main window: back to the screen before, and the window stays unless it was being closed.
    try {
        co_await SecureStorageHelper::remove(MeetingLaunch::activeLaunchIdKey);
    } catch (const std::exception& error) {
        plainLog("[MeetingRoom] windowManager close error: %1", errorText(error));
    }
    if (m_closesWindow)
        m_window->close();
    else
        QTimer::singleShot(0, this, [this] { Navigator::close(this); });
}

void MeetingRoomPage::minimizeMeeting()
{
    m_window->showMinimized();
}

} // namespace ondrel
