#pragma once

#include "core/media/camera.h"
#include "shared/widgets/images/frame_view.h"

namespace ondrel {

/// Reads a QR code from the camera or from a picture, and leads to what it names.
class ScanQrPage : public FrameView {
public:
    ScanQrPage();
    ~ScanQrPage() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* torchButton();
    Task<> startScanner();
    Task<> detect(QImage frame);
    Task<> importFromGallery();
    Task<> onQrCodeScanned(QString scannedText);
    Task<> showLink(QString link);

    Camera m_camera;
    Task<> m_detection;
    bool m_isProcessing = false;
};

} // namespace ondrel
