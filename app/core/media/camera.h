#pragma once

#include "core/common/owned.h"
#include "core/common/state.h"
#include "core/media/media_devices.h"

#include <QImage>

namespace ondrel {

class Pipeline;
class Recording;

/// One open camera from `MediaDevices::cameras()`: its live pictures, photographs and video takes. No call blocks, and
/// every task fails with `Error`.
class Camera : public QObject {
public:
    static constexpr double minZoom = 1;
    static constexpr double maxZoom = 4;

    Camera();
    ~Camera() override;

    /// Releases the camera that was open, and is done when the new one has delivered its first picture.
    Task<> open(CameraDescription description);
    /// Releases the device. A take that is under way is deleted.
    void close();

    /// The newest picture; null unless the camera is open.
    const QImage& frame() const { return m_frame; }

    /// Digital zoom, which the preview, photographs and videos all show.
    void setZoom(double zoom);
    double zoom() const;

    /// Saves the newest picture as a JPEG file in the temporary folder and gives its path.
    Task<QString> takePicture();

    /// Records H.264 with the microphone's sound into an MP4 file in the temporary folder.
    Task<> startVideoRecording();
    /// Completes the file and gives its path.
    Task<QString> stopVideoRecording();
    bool isRecording() const { return m_recording != nullptr; }

    Stream<QImage> frames;
    /// The open camera has failed or was unplugged; it is closed now.
    Stream<QString> failed;

private:
    class Lens;

    Owned<Recording> takeRecording();

    std::shared_ptr<Lens> m_lens;
    Owned<Pipeline> m_preview;
    Owned<Recording> m_recording;
    QImage m_frame;
    TaskScope m_opening;
};

} // namespace ondrel
