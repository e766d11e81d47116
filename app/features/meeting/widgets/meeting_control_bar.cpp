/*
 * Keeps a set of round buttons in step with the meeting service and lays them out in a wide or a
 * narrow form. Three things drive it: a service change runs refresh, which sets looks and
 * visibility; a window resize runs followWindow, which switches the form and then refreshes; and a
 * resize of the bar runs arrange. Both refresh and arrange end in placing the buttons, which live
 * in a ControlRow inside a scroll area, while title and leave button are children of the bar
 * itself. Taps go to the service, its media or the actions that were passed in.
 */
#include "features/meeting/widgets/meeting_control_bar.h"

#include "core/common/error.h"
#include "features/meeting/widgets/meeting_animated_builder.h"
#include "features/meeting/widgets/meeting_control_button.h"
#include "shared/kit/paint.h"
#include "shared/kit/text.h"
#include "shared/theme/palette.h"
#include "shared/widgets/toast_util.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace ondrel {

namespace {

namespace look = palette::meetingControlBar;

constexpr int wideHeight = 72;
constexpr int narrowPadding = 10;
constexpr int edge = 24;
constexpr int wideSpacing = 16;
constexpr int narrowSides = 16;
constexpr TextStyle titleStyle{15, look::text, QFont::DemiBold};
constexpr TextStyle labelStyle{11, look::faint};
constexpr TextStyle strongLabel{11, look::text};

using Look = MeetingControlButton::Look;

/// A switch or a drawer's button: brighter while `on`. Narrow, the circle is filled only then. A destructive one is
/// red with a white icon.
Look toggleLook(bool wide, bool on, const QString& icon, const QString& text, bool isDestructive = false)
{
    // Tested first, so a destructive button looks the same in both forms and whatever `on` says.
    if (isDestructive)
        return {icon, text, look::leave, colors::none, 1, colors::white};
    if (wide)
        return {icon, text, on ? look::highlighted : look::plain};
    return {icon, text,       on ? look::highlighted : colors::none, on ? colors::none : look::plain,
            1,    look::text, on ? strongLabel : labelStyle};
}

/// The member's speak button: speaking, waiting for an answer, or idle.
Look speakLook(bool wide, const LiveKitService& service)
{
    const TextStyle semiBold{11, look::text, QFont::DemiBold};
    // The microphone is asked before the request: once it is on, the button shows speaking even if
    // a request still counts as pending.
    if (service.media().isMicEnabled())
        return {"mic",
                wide ? "已连麦（点击静音）" : "已连麦",
                look::speaking.faded(0.24),
                look::speaking,
                2,
                look::text,
                semiBold.in(look::speaking)};
    if (service.isMicRequestPending())
        return {"hourglass_empty",
                wide ? "连麦申请中，等待主持人批准" : "申请中",
                look::waiting.faded(0.24),
                look::waiting,
                2,
                look::text,
                semiBold.in(look::waiting)};
    return {"mic_off", "申请连麦", look::idle, colors::none, 2, look::text, labelStyle};
}

/// Lays out the controls that show: wide, side by side in the middle; narrow, spread over the width less 32 px, and
/// no narrower than their cells, beyond which the row scrolls.
class ControlRow : public QWidget {
public:
    bool wide = true;

    // Wide, three controls of 48 px need 3 * 48 + 2 * 16 = 176 px, and no controls need 0, as the
    // count of gaps is kept from falling to -1. Narrow, each control counts as one cell, whatever
    // its own width.
    QSize minimumSizeHint() const override
    {
        const QList<QWidget*> shown = visibleControls();
        if (wide) {
            int width = 0;
            for (QWidget* control : shown)
                width += control->width();
            return {width + wideSpacing * int(std::max<qsizetype>(0, shown.size() - 1)), rowHeight(shown)};
        }
        return {int(shown.size()) * MeetingControlButton::narrowCell + 2 * narrowSides, rowHeight(shown)};
    }
    QSize sizeHint() const override { return minimumSizeHint(); }

    void place()
    {
        const QList<QWidget*> shown = visibleControls();
        if (shown.isEmpty())
            return;
        if (wide) {
            // Not negative as long as the row is at least its minimum width, which arrange sees
            // to.
            int x = (width() - minimumSizeHint().width()) / 2;
            for (QWidget* control : shown) {
                control->move(x, (height() - control->height()) / 2);
                x += control->width() + wideSpacing;
            }
            return;
        }
        // Each control is centred in an equal cell. With a row of 360 px and four controls the
        // cell is (360 - 32) / 4 = 82, so the second control, if 48 px wide, starts at 16 + 82 +
        // 17 = 115. The cell stays fractional so that rounding doesn't add up along the row.
        const double cell = double(width() - 2 * narrowSides) / double(shown.size());
        for (qsizetype i = 0; i < shown.size(); ++i)
            shown[i]->move(int(narrowSides + cell * double(i) + (cell - shown[i]->width()) / 2),
                           (height() - shown[i]->height()) / 2);
    }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }

private:
    QList<QWidget*> visibleControls() const
    {
        QList<QWidget*> shown;
        // Children come in the order in which they were given to the row, which is thus their
        // order on screen. The test is for hidden, not for visible: before the window is shown no
        // child is visible, yet the controls must already be measured.
        for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!control->isHidden())
                shown.append(control);
        return shown;
    }

    static int rowHeight(const QList<QWidget*>& shown)
    {
        int height = 0;
        for (QWidget* control : shown)
            height = std::max(height, control->height());
        return height;
    }
};

} // namespace

MeetingControlBar::MeetingControlBar(LiveKitService& service, bool isHost, Actions actions)
    : m_service(service), m_isHost(isHost)
{
    // The rounded form leaves its upper corners unpainted, so the bar must not claim to cover its
    // whole area; what lies behind shows there.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_title = new Text("会议中", titleStyle);
    m_title->setParent(this);
    auto* row = new ControlRow;
    m_row = row;
    const auto control = [row](Action onTap) {
        auto* button = new MeetingControlButton(std::move(onTap));
        button->setParent(row);
        return button;
    };
    // The order of these calls is the order of the buttons from left to right.
    m_mic = control([this] { m_service.media().toggleMic(); });
    m_camera = control([this] { toggleCamera(); });
    m_share = control([this] { m_service.media().toggleScreenShare(this); });
    m_requests = control(actions.onMicRequests);
    // One button with two uses: it mutes a microphone that is on, and asks to speak when it is
    // off.
    m_speak = control([this] {
        // While the request waits the button is inert.
        if (m_service.media().isMicEnabled())
            m_service.media().toggleMic();
        else if (!m_service.isMicRequestPending())
            sendMicRequest();
    });
    m_participants = control(actions.onParticipants);
    m_chat = control(actions.onChat);
    // A child of the bar and not of the row, so it stays at the right edge when the row scrolls
    // and takes no part in the row's widths.
    m_leave = new MeetingControlButton(actions.onLeave);
    m_leave->setParent(this);

    m_scroller = new QScrollArea(this);
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroller->viewport()->setAutoFillBackground(false);
    // The scroll area owns the row from here on but doesn't resize it, as its widgetResizable is
    // off by default; arrange gives the row its size.
    m_scroller->setWidget(row);
    // The scroll area fills what it holds; the bar paints the ground.
    row->setAutoFillBackground(false);

    // Last, because binding runs refresh at once, and that touches the title, the scroll area and
    // every button.
    MeetingAnimatedBuilder::bind(this, service, [this] { refresh(); });
}

Task<> MeetingControlBar::toggleCamera()
{
    // Read before the wait: by the time of a failure the camera's state may have changed, and the
    // message must name what was attempted.
    const bool turningOn = !m_service.media().isCameraEnabled();
    try {
        co_await m_service.media().toggleCamera();
    } catch (const std::exception& error) {
        ToastUtil::showIn(this, (turningOn ? "打开摄像头失败: " : "关闭摄像头失败: ") + errorText(error));
    }
}

Task<> MeetingControlBar::sendMicRequest()
{
    try {
        co_await m_service.sendMicRequest();
    } catch (const std::exception& error) {
        ToastUtil::showIn(this, "申请连麦失败: " + errorText(error));
    }
}

bool MeetingControlBar::canManage() const
{
    return m_isHost || m_service.isLocalHostOrAdmin();
}

void MeetingControlBar::refresh()
{
    const bool manage = canManage();
    const bool wide = m_wide;
    const LiveKitService& s = m_service;
    const LocalMedia& media = s.media();
    m_mic->setLook(toggleLook(wide, media.isMicEnabled(), media.isMicEnabled() ? "mic" : "mic_off",
                              media.isMicEnabled() ? "静音" : "开麦"));
    m_camera->setLook(
        toggleLook(wide, media.isCameraEnabled(), media.isCameraEnabled() ? "videocam" : "videocam_off",
                   media.isCameraEnabled() ? (wide ? "关闭摄像头" : "关摄像头") : (wide ? "打开摄像头" : "开摄像头")));
    m_share->setLook(toggleLook(wide, media.isScreenSharing(),
                                media.isScreenSharing() ? "stop_screen_share" : "screen_share",
                                media.isScreenSharing() ? "停止共享" : "共享屏幕"));
    // With three requests waiting the label reads "连麦管理(3)" when wide and "连麦(3)" when narrow;
    // with none it has no number and the button isn't highlighted.
    const qsizetype waiting = s.micRequests().size();
    m_requests->setLook(
        toggleLook(wide, waiting > 0, "person_add",
                   waiting == 0 ? QString("连麦管理") : QString(wide ? "连麦管理(%1)" : "连麦(%1)").arg(waiting)));
    m_speak->setLook(speakLook(wide, s));
    // The arrow pointer goes with exactly the state in which a tap does nothing: microphone off
    // and a request pending.
    m_speak->setCursor(!media.isMicEnabled() && s.isMicRequestPending() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    m_participants->setLook(toggleLook(wide, false, "people", "参与者"));
    m_chat->setLook(toggleLook(wide, false, "chat_bubble", "聊天"));
    m_leave->setLook(toggleLook(wide, false, "call_end", "离开会议", true));

    // Managers and members get opposite sets. Visibility has to be settled before arrange runs,
    // since the row measures and places only what isn't hidden.
    for (MeetingControlButton* managing : {m_mic, m_camera, m_share, m_requests})
        managing->setVisible(manage);
    m_speak->setVisible(!manage);
    m_title->setVisible(wide);
    m_leave->setVisible(wide);
    arrange();
}

bool MeetingControlBar::event(QEvent* event)
{
    // Either event can mean that the bar now stands in another window, or in one whose width it
    // hasn't seen yet.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        followWindow();
    return QWidget::event(event);
}

bool MeetingControlBar::eventFilter(QObject* watched, QEvent* event)
{
    // The resize is only watched: false is returned for every event, so the window still handles
    // it.
    if (watched == m_window && event->type() == QEvent::Resize)
        followWindow();
    return false;
}

void MeetingControlBar::resizeEvent(QResizeEvent*)
{
    arrange();
}

/// The form follows the window's width, not the bar's own.
void MeetingControlBar::followWindow()
{
    // The filter moves along with the bar, so that a former window no longer switches its form.
    // `m_window` is a QPointer and turns null when that window is destroyed, in which case there
    // is nothing to remove.
    if (window() != m_window) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window();
        if (m_window != this)
            m_window->installEventFilter(this);
    }
    const bool wide = window()->width() >= wideFrom;
    // Most resizes don't cross the limit and end here: 600 px is wide, 599 is narrow. The bar,
    // like its row, starts out wide, so a first wide window changes nothing.
    if (wide == m_wide)
        return;
    m_wide = wide;
    // The search goes through all levels, so it reaches the buttons in the row as well as the
    // leave button.
    for (auto* button : findChildren<MeetingControlButton*>())
        button->setWide(wide);
    static_cast<ControlRow*>(m_row)->wide = wide;
    // Labels and fills differ between the forms, so the looks are set again; refresh then arranges
    // with the new sizes.
    refresh();
}

void MeetingControlBar::arrange()
{
    const int height = m_wide ? wideHeight : m_row->minimumSizeHint().height() + 2 * narrowPadding;
    // A new height can bring a resize event, which calls arrange again. The comparison leaves an
    // unchanged height alone.
    if (maximumHeight() != height)
        setFixedHeight(height);
    if (m_wide) {
        m_title->adjustSize();
        m_title->move(edge, (height - m_title->height()) / 2);
        m_leave->move(width() - edge - m_leave->width(), (height - m_leave->height()) / 2);
        // Equal room on both sides, so that the controls stand in the middle of the bar.
        const int side = std::max(m_title->width(), m_leave->width()) + 2 * edge;
        // With a title of 45 px and a leave button of 48, each side takes 48 + 2 * 24 = 96, so a
        // bar of 1000 px leaves 808 for the controls. A bar narrower than both sides gives the
        // scroll area width 0, not a negative one.
        m_scroller->setGeometry(side, 0, std::max(0, width() - 2 * side), height);
    } else {
        m_scroller->setGeometry(rect());
    }
    // Never narrower than its controls need: beyond that the row scrolls sideways.
    const QSize room = m_scroller->maximumViewportSize();
    // The room is measured as if no scroll bar showed, so one that appears doesn't change the size
    // asked for here.
    m_row->resize(std::max(room.width(), m_row->minimumSizeHint().width()), room.height());
    // Called even after the resize: if the size stayed the same no resize event comes, though
    // other controls may show now.
    static_cast<ControlRow*>(m_row)->place();
}

void MeetingControlBar::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    // The card is drawn 20 px taller than the bar, as much as its corner radius, so the lower
    // curves begin only below the visible edge.
    if (m_wide) {
        // Only the top corners are round: the card runs past the bottom edge.
        fillRounded(painter, QRectF(rect()).adjusted(0, 0, 0, 20), 20, look::bar.get());
    } else {
        painter.fillRect(rect(), look::bar.get());
    }
}

} // namespace ondrel
