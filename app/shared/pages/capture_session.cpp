/*
 * Runs the camera from the permissions to a finished file as a set of phases: Starting leads to
 * Live, a photograph goes through Saving to Preview, and a take goes through Recording first.
 * Photographs and takes start only from Live, so presses at other times are ignored.
 * `m_capturedFile` belongs to the session until `confirmCapture` gives it away; until then
 * discarding or the destructor deletes it.
 */
#include "shared/pages/capture_session.h"

#include "core/platform/haptics.h"
#include "core/platform/permission_util.h"

#include <QFile>
#include <QJsonObject>

namespace ondrel {

namespace {

using CameraLight::Flash;

constexpr auto longestTake = 15s;
constexpr auto shortestTake = 1s;
// A take that is too short still runs this long before it is stopped: released after 300 ms, it
// waits 800 more, leaving `scaled` aside.
constexpr auto discardedAfter = 1100ms;
/// The slide that crosses the whole zoom range.
constexpr double zoomTravel = 150;

/// What follows each flash mode, in the order of `Flash`.
constexpr std::pair<Flash, const char*> nextFlash[] = {
    {Flash::Always, "闪光灯已开启"}, {Flash::Auto, "自动闪光灯"}, {Flash::Off, "闪光灯已关闭"}};

QString startFailure(const QString& reason)
{
    return "初始化相机失败: " + reason;
}

} // namespace

CaptureSession::CaptureSession()
{
    CameraLight::flash().set(Flash::Off);
    // The phase decides which of the two sources reaches `pictures`, so a late camera frame cannot
    // cover a preview.
    m_camera.frames.listen(this, [this](const QImage& frame) {
        if (m_phase.get() != Phase::Preview)
            pictures.publish(frame);
    });
    m_player.frames.listen(this, [this](const QImage& frame) {
        if (m_phase.get() == Phase::Preview)
            pictures.publish(frame);
    });
    m_camera.failed.listen(this, [this](const QString& reason) {
        // A shot that awaits confirmation is not lost with the camera.
        if (m_phase.get() != Phase::Preview)
            giveUp(startFailure(reason));
    });
    m_player.setLooping(true);
}

CaptureSession::~CaptureSession()
{
    if (!m_capturedFile.isEmpty())
        QFile::remove(m_capturedFile);
}

Task<> CaptureSession::initPermissionsAndCamera()
{
    const bool mayFilm = co_await PermissionUtil::requestCamera();
    const bool mayListen = co_await PermissionUtil::requestMicrophone();
    if (!mayFilm || !mayListen)
        co_return giveUp("拍摄功能需要相机和麦克风权限");
    try {
        m_cameras = co_await MediaDevices::cameras();
    } catch (const Error& error) {
        co_return giveUp(startFailure(errorText(error)));
    }
    if (m_cameras.isEmpty())
        co_return giveUp("未检测到摄像头");
    co_await openCamera();
}

Task<> CaptureSession::switchCamera()
{
    if (m_phase.get() != Phase::Live || !canSwitchCamera())
        co_return;
    m_selectedCameraIndex = (m_selectedCameraIndex + 1) % m_cameras.size();
    co_await openCamera();
}

Task<> CaptureSession::openCamera()
{
    m_phase.set(Phase::Starting);
    try {
        co_await m_camera.open(m_cameras[m_selectedCameraIndex]);
        m_phase.set(Phase::Live);
    } catch (const Error& error) {
        giveUp(startFailure(errorText(error)));
    }
}

void CaptureSession::giveUp(const QString& notice)
{
    cancelTasks(this);
    notices.publish(notice);
    gaveUp.publish();
}

void CaptureSession::toggleFlash()
{
    const auto [mode, notice] = nextFlash[int(CameraLight::flash().get())];
    CameraLight::flash().set(mode);
    notices.publish(notice);
}

Task<> CaptureSession::takePicture()
{
    if (m_phase.get() != Phase::Live)
        co_return;
    m_phase.set(Phase::Saving);
    // Taken before the wait, so the preview shows the moment of the click; the saved file is not
    // decoded for it.
    const QImage shot = m_camera.frame();
    try {
        m_capturedFile = co_await m_camera.takePicture();
        m_isVideo = false;
        m_phase.set(Phase::Preview);
        pictures.publish(shot);
    } catch (const Error& error) {
        m_phase.set(Phase::Live);
        notices.publish("拍照失败: " + errorText(error));
    }
}

Task<> CaptureSession::startVideoRecording()
{
    if (m_phase.get() != Phase::Live)
        co_return;
    // Each take needs a fresh completer, because the release of a plain click completes it too and
    // would end this take at once. A release while the camera is still starting is kept in it and
    // makes the take too short.
    const Task<> released = (m_released = {}).task();
    m_zoomBase = m_camera.zoom();
    // Without a valid clock `progress` stays 0 and `handleZoom` does nothing until the camera
    // really records.
    m_take.invalidate();
    m_phase.set(Phase::Recording);
    try {
        co_await m_camera.startVideoRecording();
    } catch (const Error& error) {
        m_phase.set(Phase::Live);
        co_return notices.publish("启动录像失败: " + errorText(error));
    }
    Haptics::play(Haptics::Kind::HeavyImpact);
    m_take.start();
    co_await succeeds(withTimeout(released, scaled(longestTake)));

    // Set before the delay below, so that no new shot can start while the camera still records.
    m_phase.set(Phase::Saving);
    const std::chrono::milliseconds length(m_take.elapsed());
    const bool tooShort = length < scaled(shortestTake);
    if (tooShort)
        co_await delay(scaled(discardedAfter) - length);
    co_await finishTake(tooShort);
}

// Only a take that is kept and opens in the player returns early, into Preview. A discarded or
// failed one falls through to `discardPreview`, which deletes any file and goes back to the
// camera.
Task<> CaptureSession::finishTake(bool discard)
{
    try {
        m_capturedFile = co_await m_camera.stopVideoRecording();
        Haptics::play(Haptics::Kind::MediumImpact);
        if (discard) {
            notices.publish("录制时间太短");
        } else {
            co_await m_player.open(m_capturedFile);
            m_isVideo = true;
            m_phase.set(Phase::Preview);
            pictures.publish(m_player.frame());
            co_return m_player.play();
        }
    } catch (const Error& error) {
        if (!discard)
            notices.publish("保存录像失败: " + errorText(error));
    }
    discardPreview();
}

void CaptureSession::handleZoom(double pixelsUp)
{
    // Counts from the zoom at the start of the take, not from the last move: 75 pixels up adds
    // half the range, and coming back to the start undoes it.
    if (m_phase.get() == Phase::Recording && m_take.isValid())
        m_camera.setZoom(m_zoomBase + pixelsUp / zoomTravel * (Camera::maxZoom - Camera::minZoom));
}

double CaptureSession::progress() const
{
    return m_take.isValid() ? std::min(1.0, double(m_take.elapsed()) / double(scaled(longestTake).count())) : 0;
}

QJsonObject CaptureSession::confirmCapture()
{
    if (m_phase.get() != Phase::Preview || m_capturedFile.isEmpty())
        return {};
    m_player.pause();
    // The exchange empties `m_capturedFile`, so the destructor cannot delete the file just handed
    // over.
    return {{"path", std::exchange(m_capturedFile, {})}, {"type", m_isVideo ? "video" : "image"}};
}

void CaptureSession::discardPreview()
{
    m_player.close();
    if (!m_capturedFile.isEmpty())
        QFile::remove(std::exchange(m_capturedFile, {}));
    m_camera.setZoom(Camera::minZoom);
    // The `failed` listener passes over a camera failure during Preview, so without a frame the
    // camera is opened again here.
    if (m_camera.frame().isNull())
        openCamera();
    else
        m_phase.set(Phase::Live);
}

} // namespace ondrel
