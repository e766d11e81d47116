#pragma once

#include "shared/pages/capture_session.h"
#include "shared/widgets/images/frame_view.h"

namespace ondrel {

/// The chat's camera: a click on the shutter takes a photograph, holding it records. It closes with {"path", "type"}.
class CameraCapturePage : public FrameView {
public:
    CameraCapturePage();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildTopRow();
    QWidget* buildPreviewControls();

    CaptureSession m_session;
};

} // namespace ondrel
