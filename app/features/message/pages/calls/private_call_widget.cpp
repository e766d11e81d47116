/*
 * Builds the screen of a one-to-one call and keeps it in step with a `PrivateCall`, which holds
 * the state. The call's buttons act on that object; its `changed` signal comes back through
 * refresh(), which reads the state afresh, and report(), which passes it on to the overlay's card.
 * A layout holds the buttons at the foot, while place() sets the other pieces by hand. The
 * listeners must be attached before the call starts. Two small widgets paint the own preview and
 * the shade over the peer's picture.
 */
#include "features/message/pages/calls/private_call_widget.h"

#include "features/message/pages/calls/private_call_buttons.h"
#include "shared/kit/paint.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/theme/palette.h"
#include "shared/widgets/calls/call_pip_manager.h"
#include "shared/widgets/calls/video_view.h"
#include "shared/widgets/people/avatar_widget.h"

#include <QKeyEvent>

namespace ondrel {

namespace look = palette::privateCallWidget;

namespace {

constexpr QSize previewSize(110, 160);
constexpr int previewRadius = 12;
constexpr int previewShadow = 12;

QString icon(const char* name)
{
    return QString("assets/icons/call/%1.svg").arg(name);
}

} // namespace

/// The own picture in its small card; while the camera is off, or before the devices are open, a dark card with the
/// camera-off sign.
class PrivatePreview : public QWidget {
public:
    PrivatePreview(VideoRenderer& renderer) : m_video(new VideoView(this))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Leaves room for the shadow on each side of the card: 110 x 160 with 12 all round makes a
        // widget of 134 x 184.
        setFixedSize(previewSize + QSize(2, 2) * previewShadow);
        m_video->setRenderer(&renderer);
        m_video->setMirrored(true);
        m_video->setRadius(previewRadius);
        m_video->setGeometry(card().toRect());
    }

    void setCameraOff(bool off)
    {
        m_video->setVisible(!off);
        // refresh() also comes here when the camera is as before. setVisible() then repaints
        // nothing, yet showsPicture(), on which the sign depends, may have changed.
        update();
    }

    // isVisible() is also false while the preview or a parent is hidden, so this is true only for
    // a picture that is on the screen.
    bool showsPicture() const { return m_video->isVisible() && m_video->showsPicture(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        paintShadow(painter, card(), previewRadius, previewShadow, look::previewShadow);
        fillRounded(painter, card(), previewRadius, look::previewCard);
        if (!showsPicture())
            paintIcon(painter, centeredIn(card(), QSizeF(32, 32)), icon("camera_off"), look::cameraOffIcon);
    }

private:
    QRectF card() const { return {QPointF(previewShadow, previewShadow), QSizeF(previewSize)}; }

    VideoView* m_video;
};

/// Darkens the top and the foot of the peer's picture, so that the controls read on any picture.
class PrivateShade : public QWidget {
public:
    PrivateShade() { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        constexpr double topEnd = 0.18;
        constexpr double footStart = 0.55;
        // The gradient spans the whole height, not one band, so that its stops are fractions of
        // the widget and both fills below can share it.
        QLinearGradient shade(0, 0, 0, height());
        shade.setColorAt(0, look::shade);
        shade.setColorAt(topEnd, Qt::transparent);
        shade.setColorAt(footStart, Qt::transparent);
        shade.setColorAt(1, look::shade);
        // Only the two bands: the clear middle would cost as much as they, with each frame of the picture beneath.
        QPainter painter(this);
        // The top band is rounded up and the start of the foot down, so that no shaded row is
        // missed: at a height of 801 the bands cover rows 0 to 144 and 440 to 800.
        painter.fillRect(QRect(0, 0, width(), int(std::ceil(height() * topEnd))), shade);
        const int foot = int(height() * footStart);
        painter.fillRect(QRect(0, foot, width(), height() - foot), shade);
    }
};

// Builds the widgets, wires the call to them and only then starts it. The preview, camera and
// switch buttons exist only in a video call, the speaker button only in a voice call; those left
// out stay null, so code that uses them must test first.
ChatPrivateVideoWidget::ChatPrivateVideoWidget(PrivateCallSetup setup)
    : m_call(new PrivateCall(std::move(setup))),
      m_remote(new VideoView(this)),
      m_spinner(new Spinner(32, look::spinner)),
      m_minimise(new CallButton(
          "最小化", icon("exit_full_screen"), [] { CallPipManager::instance().minimize(); },
          {40, 20, palette::privateCallButtons::controlFill, palette::privateCallButtons::controlIcon, false})),
      m_avatar(new AvatarWidget({}, 110)),
      m_name(new Text({}, {24, look::name, QFont::Bold}, {1, Qt::AlignHCenter})),
      m_status(new Text({}, {15, look::status}, {1, Qt::AlignHCenter})),
      m_mic(new CallButton("静音", icon("mic"), [this] { m_call->toggleMute(); })),
      m_accept(new CallButton(
          "接听", icon("call"), [this] { m_call->accept(); },
          {72, 32, palette::privateCallButtons::accept, palette::privateCallButtons::controlIcon, false}))
{
    // The parameter has been moved into the call, so its values are read back from there.
    setAccessibleName(m_call->setup().isVideo() ? "视频通话" : "语音通话");
    // It fills all of itself, so that the overlay leaves the pages beneath it alone.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    m_spinner->setParent(this);
    m_minimise->setParent(this);
    m_remote->setRenderer(&m_call->media().remoteRenderer());

    // Kept out of the column below, so place() must give it its geometry.
    m_info = Column{Centered{m_avatar}, Gap{20}, m_name, Gap{10}, m_status}.toWidget();
    m_info->setParent(this);
    const bool video = m_call->setup().isVideo();
    if (video) {
        m_preview = new PrivatePreview(m_call->media().localRenderer());
        m_preview->setParent(this);
        m_camera = new CallButton("关闭摄像头", icon("camera"), [this] { m_call->toggleCamera(); });
        m_switch = new CallButton("翻转镜头", icon("camera_switch"), [this] { m_call->switchCamera(); });
    } else {
        m_speaker = new CallButton("听筒", icon("speaker_quiet"), [this] { m_call->toggleSpeaker(); });
    }
    m_controls = (video ? Row{Padding{0, 0, 0, 40}, Stretch{}, m_mic, Stretch{}, m_camera, Gap{32}, m_switch, Stretch{}}
                        : Row{Padding{0, 0, 0, 40}, Stretch{}, m_mic, Stretch{}, m_speaker, Stretch{}})
                     .toWidget();
    auto* hangUp =
        new CallButton("挂断", icon("hang_up"), [this] { m_call->hangUp(); },
                       {72, 32, palette::privateCallButtons::hangUp, palette::privateCallButtons::controlIcon, false});
    // Each button in a cell of its own, so that the hang-up alone stands in the middle.
    m_acceptCell = Row{Centered{m_accept}}.toWidget();
    Column{Padding{0, 0, 0, 40}, Stretch{}, m_controls,
           Row{Expanded{Row{Centered{hangUp}}.toWidget()}, Expanded{m_acceptCell}}}
        .attachTo(this);
    m_shade = new PrivateShade;
    m_shade->setParent(this);
    // Each lower() goes beneath everything else, so the peer's picture ends at the bottom with the
    // shade just above it. In the other order the picture would cover the shade.
    m_shade->lower();
    m_remote->lower();
    m_minimise->raise();

    // Attached before start(), so that what the call publishes while starting already reaches the
    // screen.
    m_call->changed.listen(this, [this] {
        refresh();
        report();
    });
    // The overlay may hold another view or none by then; a view closes it only when it is the one
    // shown.
    m_call->ended.listen(this, [this] {
        if (isShownByOverlay())
            CallPipManager::instance().close();
    });
    // Gives the screen its first state. The pointers without an initialiser, such as m_shade and
    // m_controls, must be set by now, since refresh() and place() use them untested.
    refresh();
    m_call->start();
}

ChatPrivateVideoWidget::~ChatPrivateVideoWidget()
{
    // The call has no parent that would delete it, so the view must.
    deleteNow(m_call);
}

bool ChatPrivateVideoWidget::isShownByOverlay() const
{
    return CallPipManager::instance().callView() == this;
}

// Derives the whole screen from the call's present state instead of following single changes, so
// running it again without a change gives the same screen.
void ChatPrivateVideoWidget::refresh()
{
    PrivateCall& call = *m_call;
    const bool connected = call.isConnected();
    const bool video = call.setup().isVideo();
    m_remote->setVisible(video && connected);
    m_shade->setVisible(video && connected);
    // An ended call is not connected either, so the phase is tested too; otherwise the spinner
    // would go on turning after the end.
    m_spinner->setVisible(video && !connected && call.phase() != PrivateCall::Phase::Ended);
    m_info->setVisible(!video || !connected);
    m_avatar->setSpec({.avatarUrl = call.peerAvatar(), .name = call.peerName()});
    m_name->setText(call.peerName());
    m_status->setText(call.statusLine());
    // Mute, camera and speaker wait for the connection. The hang-up stands outside m_controls and
    // stays in reach throughout.
    m_controls->setVisible(connected);
    // The cell is hidden and not just its button: a hidden widget takes no room in a layout, so
    // the hang-up's cell gets the whole row.
    m_acceptCell->setVisible(call.offersAccept());
    m_mic->setState(call.isMuted() ? "已静音" : "静音", icon(call.isMuted() ? "mic_off" : "mic"), call.isMuted());
    if (m_camera)
        m_camera->setState(call.isCameraOff() ? "已关摄像头" : "关闭摄像头",
                           icon(call.isCameraOff() ? "camera_off" : "camera"), call.isCameraOff());
    if (m_speaker)
        m_speaker->setState(call.isSpeakerOn() ? "扬声器" : "听筒",
                            icon(call.isSpeakerOn() ? "speaker_loud" : "speaker_quiet"), call.isSpeakerOn());
    if (m_preview)
        m_preview->setCameraOff(call.isCameraOff());
    // The new texts may have changed the size hint of m_info, from which place() takes its height.
    place();
}

void ChatPrivateVideoWidget::report()
{
    if (!isShownByOverlay())
        return;
    PrivateCall& call = *m_call;
    // The renderers are passed as pointers into the call's media, so they are good only as long as
    // this view keeps its call. The name is loadedPeerName(), not the peerName() shown on this
    // screen.
    CallPipManager::instance().updateState({.callSeconds = call.callSeconds(),
                                            .isCameraOff = call.isCameraOff(),
                                            .isConnected = call.isConnected(),
                                            .localRenderer = &call.media().localRenderer(),
                                            .remoteRenderer = &call.media().remoteRenderer(),
                                            .targetAvatar = call.peerAvatar(),
                                            .targetName = call.loadedPeerName()});
}

void ChatPrivateVideoWidget::place()
{
    m_remote->setGeometry(rect());
    m_shade->setGeometry(rect());
    m_spinner->move(rect().center() - m_spinner->rect().center());
    m_minimise->move(16, 10);
    const int infoHeight = m_info->sizeHint().height();
    m_info->setGeometry(16, 60, width() - 32, infoHeight);
    // The widget is larger than its card by the shadow, which is therefore taken off again: at a
    // width of 400 it moves to 262, 38, and the card itself stands at 274, 50, which leaves 16 to
    // the right edge.
    if (m_preview)
        m_preview->move(width() - 16 - previewSize.width() - previewShadow, 50 - previewShadow);
}

// Qt does not clear the ground of a widget with WA_OpaquePaintEvent, so the whole rectangle must
// be filled here, or old pixels would remain.
void ChatPrivateVideoWidget::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), look::background);
}

void ChatPrivateVideoWidget::resizeEvent(QResizeEvent*)
{
    place();
}

void ChatPrivateVideoWidget::showEvent(QShowEvent*)
{
    // The overlay has taken the view: its card learns what the call already knows.
    report();
    // Without the focus, Escape would not arrive in keyPressEvent().
    setFocus();
}

void ChatPrivateVideoWidget::keyPressEvent(QKeyEvent* event)
{
    // Escape puts the call into the small card and does not end it. Other keys, and Escape outside
    // the overlay, take Qt's usual way.
    if (event->key() == Qt::Key_Escape && isShownByOverlay()) {
        CallPipManager::instance().minimize();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace ondrel
