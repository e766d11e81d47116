/*
 * Lays the controls over the camera picture and ties them to a CaptureSession, which holds the
 * rules. The shutter tells a click from a hold by a timer and passes presses, drags and releases
 * to the session. The session answers through its phase, by which the page shows and hides its
 * controls, and through signals for pictures, notices and giving up.
 */
#include "shared/pages/camera_capture_page.h"

#include "core/platform/camera_light.h"
#include "shared/kit/buttons.h"
#include "shared/kit/paint.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/navigator.h"
#include "shared/widgets/toast_util.h"

#include <QMouseEvent>

namespace ondrel {

namespace {

using Phase = CaptureSession::Phase;

// One press gives a photograph or a take: if the 400 ms timer fires before the release, recording
// starts, and `m_held` keeps the tap that follows from taking a picture as well.
class Shutter : public Pressable {
public:
    explicit Shutter(CaptureSession& session) : Pressable("快门", {}, 50), m_session(session)
    {
        setFixedSize(100, 100);
        setOnTap([this] {
            if (!m_held)
                m_session.takePicture();
        });
        connect(this, &QAbstractButton::pressed, this, [this] {
            // A press during a take must not clear `m_held` or restart the timer, or its release
            // would count as a click.
            if (m_session.phase().get() == Phase::Recording)
                return;
            m_held = false;
            m_hold.once(400ms);
        });
        session.phase().listen(this, [this](Phase phase) { m_recording.animateTo(phase == Phase::Recording, 200ms); });
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        m_zoomStartY = event->position().y();
        Pressable::mousePressEvent(event);
    }

    // The pointer may leave the shutter to zoom; only its release ends the take.
    void mouseMoveEvent(QMouseEvent* event) override { m_session.handleZoom(m_zoomStartY - event->position().y()); }

    bool event(QEvent* event) override
    {
        // Auto-repeat sends key releases while the key is still down; if they counted, a held key
        // would end its own take. The release is handled before `Pressable` turns it into a tap.
        const bool keyUp = event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat();
        if (event->type() == QEvent::MouseButtonRelease || keyUp) {
            // After a short press the timer has not fired yet, and left running it would start a
            // take that nobody holds.
            m_hold.stop();
            m_session.stopVideoRecording();
        }
        return Pressable::event(event);
    }

    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        const double outer = std::lerp(80.0, 100.0, m_recording.value()),
                     inner = std::lerp(60.0, 40.0, m_recording.value());
        const QRectF ring = centeredIn(rect(), {outer, outer});
        fillRounded(painter, ring, outer, colors::white.faded(0.3));
        fillRounded(painter, centeredIn(rect(), {inner, inner}), inner, colors::white.faded(1 - 0.2 * pressShare()));
        paintFocusRing(painter, ring);
        if (m_session.phase().get() != Phase::Recording)
            return;
        painter.setPen(QPen(colors::success.get(), 4, Qt::SolidLine, Qt::RoundCap));
        // Qt counts in sixteenths of a degree from three o'clock: 90 * 16 is the top, and a
        // negative span runs clockwise, so a progress of 0.5 spans -2880 and draws the right half.
        painter.drawArc(ring.adjusted(2, 2, -2, -2), 90 * 16, qRound(-360 * 16 * m_session.progress()));
        // Progress follows the clock and sends no signal, so each painting during a take asks for
        // the next.
        requestFrame(this);
    }

private:
    CaptureSession& m_session;
    Tween m_recording{this};
    double m_zoomStartY = 0;
    bool m_held = false;
    Timer m_hold{[this] {
        m_held = true;
        m_session.startVideoRecording();
    }};
};

} // namespace

CameraCapturePage::CameraCapturePage() : FrameView(ImageFit::Cover)
{
    QWidget* topRow = buildTopRow();
    QWidget* previewControls = buildPreviewControls();
    auto* spinner = new Spinner(36, colors::white);
    auto* hint = new Text("轻触拍照，长按摄像 (向上滑动可缩放)", {13, colors::white}, centered);
    auto* shutter = new Shutter(m_session);
    Column{Padding{16, 16, 16, 40}, Spacing{12},    topRow, Stretch{}, Centered{spinner}, Stretch{}, hint,
           Centered{shutter},       previewControls}
        .attachTo(this);

    m_session.phase().watch(this, [=, this](Phase phase) {
        const bool live = phase == Phase::Live || phase == Phase::Saving;
        setFit(phase == Phase::Preview ? ImageFit::Contain : ImageFit::Cover);
        topRow->setVisible(live);
        spinner->setVisible(phase == Phase::Starting);
        hint->setVisible(live || phase == Phase::Starting);
        shutter->setVisible(phase != Phase::Preview);
        previewControls->setVisible(phase == Phase::Preview);
    });
    m_session.pictures.listen(this, [this](const QImage& picture) { setFrame(picture); });
    m_session.notices.listen(this, ToastUtil::show);
    // From the event loop, as the session may give up before the page is in its navigator.
    m_session.gaveUp.listen(this, [this] { QTimer::singleShot(0, this, [this] { Navigator::close(this); }); });
    // Comes last, so that the listeners above hear whatever the start-up publishes.
    m_session.initPermissionsAndCamera();
}

void CameraCapturePage::paintEvent(QPaintEvent* event)
{
    FrameView::paintEvent(event);
    QPainter painter(this);
    paintScrims(painter);
}

QWidget* CameraCapturePage::buildTopRow()
{
    auto* flash = new IconButton({}, "闪光灯", [this] { m_session.toggleFlash(); }, 24, colors::white);
    CameraLight::flash().watch(flash, [flash](CameraLight::Flash mode) {
        using enum CameraLight::Flash;
        flash->setIcon(mode == Off ? "flash_off" : mode == Always ? "flash_on" : "flash_auto", colors::white);
    });
    auto* turn = new IconButton("cameraswitch", "切换摄像头", [this] { m_session.switchCamera(); }, 24, colors::white);
    QWidget* row = Row{Spacing{8},
                       new IconButton(
                           "close", "关闭", [this] { Navigator::close(this); }, 24, colors::white),
                       Stretch{}, flash, turn}
                       .toWidget();
    // The list of cameras has no signal of its own; it is filled before the phase turns to Live,
    // so that change is the moment to ask again.
    m_session.phase().watch(turn, [this, turn] { turn->setVisible(m_session.canSwitchCamera()); });
    return row;
}

QWidget* CameraCapturePage::buildPreviewControls()
{
    // `confirmCapture` is evaluated before the page closes and takes the file out of the session,
    // which would otherwise delete it when destroyed.
    const Action confirm = [this] { Navigator::close(this, m_session.confirmCapture()); };
    return Row{Stretch{},
               roundButton(
                   "close", "重拍", [this] { m_session.discardPreview(); }, 72),
               Stretch{2}, roundButton("check", "使用", confirm, 72, colors::success), Stretch{}}
        .toWidget();
}

} // namespace ondrel
