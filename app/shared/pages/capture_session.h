#pragma once

#include "core/media/camera.h"
#include "core/media/media_player.h"
#include "core/platform/camera_light.h"

#include <QElapsedTimer>

namespace ondrel {

/// The rules of the camera page: start-up, the shutter, the limits of a take and the fate of the captured file.
class CaptureSession : public QObject {
public:
    /// `Saving` looks like `Live`, but the camera is still busy with the last shot.
    enum class Phase { Starting, Live, Recording, Saving, Preview };

    CaptureSession();
    ~CaptureSession() override;

    Task<> initPermissionsAndCamera();
    Task<> switchCamera();
    bool canSwitchCamera() const { return m_cameras.size() > 1; }
    void toggleFlash();

    Task<> takePicture();
    /// Records until `stopVideoRecording` or the limit. A take shorter than a second is thrown away.
    Task<> startVideoRecording();
    void stopVideoRecording() { m_released.complete(); }
    /// Zooms a running take by how far the pointer is above where it was pressed.
    void handleZoom(double pixelsUp);
    /// How much of the longest take has been recorded, from 0 to 1.
    double progress() const;

    /// Hands the file over as {"path", "type"}; empty unless something awaits confirmation.
    QJsonObject confirmCapture();
    void discardPreview();

    const State<Phase>& phase() const { return m_phase; }

    /// What to show: the camera's pictures, then the photograph or the looping video.
    Stream<QImage> pictures;
    /// Messages for the user.
    Stream<QString> notices;
    /// There is no camera to go on with; a notice has said why.
    Stream<> gaveUp;

private:
    Task<> openCamera();
    Task<> finishTake(bool discard);
    void giveUp(const QString& notice);

    State<Phase> m_phase{Phase::Starting};
    QList<CameraDescription> m_cameras;
    qsizetype m_selectedCameraIndex = 0;
    Camera m_camera;
    MediaPlayer m_player;
    Completer<> m_released;
    QElapsedTimer m_take;
    double m_zoomBase = Camera::minZoom;
    QString m_capturedFile;
    bool m_isVideo = false;
};

} // namespace ondrel
