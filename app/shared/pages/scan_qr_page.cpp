/*
 * Shows the camera picture with a scan frame painted over it and looks for a QR code in the frames
 * or in a chosen picture. Both sources end in onQrCodeScanned, which accepts the first code only,
 * closes the camera and leads on by the kind of code. Users, groups and logins replace this page
 * with another, while a link is shown in a dialog and then the page closes.
 */
#include "shared/pages/scan_qr_page.h"

#include "core/media/qr_code.h"
#include "core/platform/camera_light.h"
#include "core/platform/permission_util.h"
#include "services/auth/auth_api_service.h"
#include "shared/kit/paint.h"
#include "shared/kit/selectable_text.h"
#include "shared/kit/text.h"
#include "shared/navigation/router.h"
#include "shared/pages/scanned_code.h"
#include "shared/theme/palette.h"
#include "shared/utils/image_picker_util.h"
#include "shared/widgets/loading_overlay.h"
#include "shared/widgets/modal_util.h"
#include "shared/widgets/toast_util.h"
#include "shared/widgets/window/app_scaffold.h"

#include <QApplication>
#include <QClipboard>

namespace ondrel {

namespace {

constexpr int frameSide = 250;
using palette::scanQrPage::scanColor;

// Returns the Column rather than a widget, so it can go into a Row or be attached to a host, as
// torchButton does.
Column labelled(const QString& icon, const QString& label, Action onTap)
{
    return Column{Spacing{8}, Centered{roundButton(icon, label, std::move(onTap), 56)},
                  new Text(label, {12, colors::white}, centered)};
}

} // namespace

ScanQrPage::ScanQrPage() : FrameView(ImageFit::Cover)
{
    Column{new CustomAppBar("扫一扫", colors::none, colors::white),
           Stretch{},
           new Text("将二维码放入框内，即可自动扫描", {14, colors::white.faded(0.8)}, centered),
           Gap{32},
           Row{Stretch{}, torchButton(), Stretch{},
               labelled("photo_library", "相册导入", [this] { importFromGallery(); }), Stretch{}},
           Gap{44}}
        .attachTo(this);
    m_camera.frames.listen(this, [this](const QImage& frame) {
        setFrame(frame);
        // One detection runs at a time. Frames that arrive meanwhile are shown but not decoded, so
        // slow decoding does not pile up or hold back the picture.
        if (!m_detection.isRunning())
            m_detection = detect(frame);
    });
    startScanner();
}

ScanQrPage::~ScanQrPage()
{
    // The torch state is shared beyond this page, so the light would stay on after leaving.
    CameraLight::torch().set(false);
}

// Builds the button anew inside a fixed host whenever the torch changes. The icon shows the
// present state, and the label says what a tap will do.
QWidget* ScanQrPage::torchButton()
{
    auto* host = new QWidget;
    CameraLight::torch().watch(host, [host](bool on) {
        labelled(on ? "flashlight_on" : "flashlight_off", on ? "轻点关闭" : "轻点照亮", [on] {
            CameraLight::torch().set(!on);
        }).attachTo(host);
    });
    return host;
}

Task<> ScanQrPage::startScanner()
{
    // Without a camera the page still reads pictures.
    try {
        // A refused permission gives an empty list, so it ends in the same toast as a device
        // without a camera.
        const auto cameras =
            co_await PermissionUtil::requestCamera() ? co_await MediaDevices::cameras() : QList<CameraDescription>();
        if (cameras.isEmpty())
            ToastUtil::show("未检测到摄像头");
        else
            co_await m_camera.open(cameras.first());
    } catch (const std::exception& error) {
        ToastUtil::show("初始化相机失败: " + errorText(error));
    }
}

Task<> ScanQrPage::detect(QImage frame)
{
    if (const auto text = co_await QrCode::decode(frame))
        onQrCodeScanned(*text);
    // Keeps the task running a little longer, which spaces the attempts: the next frame is decoded
    // at least 150 ms after the last attempt ended.
    co_await delay(150ms);
}

Task<> ScanQrPage::importFromGallery()
{
    const QStringList picked = co_await FilePicker::open(FilePicker::Kind::Image);
    if (picked.isEmpty())
        co_return;
    std::optional<QString> text;
    try {
        // The overlay lives only inside the try block, so it is gone before the result or a toast
        // appears.
        const LoadingOverlay busy("正在识别图片…");
        text = co_await QrCode::decodeFile(picked.first());
    } catch (const std::exception&) {
        ToastUtil::show("识别图片出错");
        co_return;
    }
    if (text)
        onQrCodeScanned(*text);
    else
        ToastUtil::show("未识别到有效的二维码");
}

// Handles the code from either source. The flag is never reset, because each way out leaves this
// page; a second code found in the meantime is dropped.
Task<> ScanQrPage::onQrCodeScanned(QString scannedText)
{
    if (std::exchange(m_isProcessing, true))
        co_return;
    m_camera.close();
    const ScannedCode code = ScannedCode::parse(scannedText);
    switch (code.kind) {
    case ScannedCode::Kind::User:
        replacePage(this, Path("/user_profile").with("id", code.value).with("source", 3));
        co_return;
    case ScannedCode::Kind::Group: replacePage(this, Path("/group_info").with("id", code.value)); co_return;
    case ScannedCode::Kind::Link: showLink(code.value); co_return;
    case ScannedCode::Kind::Login: break;
    }

    // Only login codes get here. The server is told of the scan first, and the confirm page opens
    // even if that fails, with "error" set so that it shows the failure instead of the question.
    QJsonObject extra{{"qrCode", code.value}};
    try {
        const LoadingOverlay busy("识别中…");
        co_await AuthApiService::scanQrCode(code.value);
    } catch (const std::exception& error) {
        // An exception without a message gets a fixed text, so the page has something to show.
        extra["error"] = errorText(error).isEmpty() ? "扫码识别失败" : errorText(error);
    }
    replacePage(this, "/qr_confirm", extra);
}

Task<> ScanQrPage::showLink(QString link)
{
    auto* dialog = new QWidget;
    const Action close = [dialog] { Navigator::close(dialog); };
    const Action copy = [link, close] {
        QApplication::clipboard()->setText(link);
        ToastUtil::show("链接已复制到剪贴板");
        close();
    };
    dialogLayout("扫描到网页链接", selectableText(link, styles::secondary),
                 {cancelButton(close, "关闭"), new Button("复制链接", copy)})
        .attachTo(dialog);
    co_await showModal(this, dialog, ModalUtil::dialogOptions());
    // Runs once the dialog is gone, whichever button closed it. The camera is already closed and
    // further codes are ignored, so the page would be of no more use.
    Navigator::close(this);
}

void ScanQrPage::paintEvent(QPaintEvent* event)
{
    FrameView::paintEvent(event);
    SmoothPainter painter(this);
    paintScrims(painter);
    // One loop draws both directions up to the longer side. On a page of 400 by 800 the vertical
    // lines beyond 400 simply fall outside the widget.
    for (int line = 40; line < std::max(width(), height()); line += 40) {
        painter.fillRect(line, 0, 1, height(), colors::white.faded(0.04));
        painter.fillRect(0, line, width(), 1, colors::white.faded(0.04));
    }

    const QRectF frame = centeredIn(rect(), {frameSide, frameSide});
    painter.setPen(QPen(scanColor.get(), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QPointF& corner : {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()}) {
        // A fifth of the way to the centre: with a side of 250 that is 125 / 5 = 25 pixels per
        // arm. The signs point inward by themselves, so one formula fits all four corners.
        const QPointF inward = (frame.center() - corner) / 5;
        painter.drawPolyline(QPolygonF{{corner + QPointF(inward.x(), 0), corner, corner + QPointF(0, inward.y())}});
    }

    // The region is 8 taller at top and bottom than the frame, because the beam with its glow
    // reaches 5 past the edges.
    const double phase = loopPhase(this, 6s, frame.toRect().adjusted(0, -8, 0, 8));
    // Turns the phase into a way down and back: 0 is the top edge, 0.25 is 125 down, 0.5 is the
    // bottom edge and 1 is the top again. One round takes 6 seconds without a jump.
    const QRectF beam(frame.left() + 10, frame.top() + frameSide * (1 - std::abs(2 * phase - 1)) - 1, frameSide - 20,
                      2);
    QLinearGradient glow(beam.topLeft(), beam.topRight());
    glow.setStops({{0, scanColor.faded(0)}, {0.5, scanColor}, {1, scanColor.faded(0)}});
    painter.fillRect(beam, glow);
    // The second fill is 10 high instead of 2 and mostly transparent, which gives the beam a soft
    // halo.
    painter.setOpacity(0.25);
    painter.fillRect(beam.adjusted(0, -4, 0, 4), glow);
}

} // namespace ondrel
