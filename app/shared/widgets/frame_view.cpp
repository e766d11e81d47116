/*
 * Draws the last frame given to `setFrame`, centred on black with its proportions kept.
 */
#include "shared/widgets/frame_view.h"

#include "shared/kit/paint.h"

namespace ondrel {

void FrameView::setFrame(const QImage& frame)
{
    m_frame = frame;
    update();
}

void FrameView::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // Cover lets the frame run past the widget's edges; otherwise black bands may remain.
    const auto mode = m_fit == ImageFit::Cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio;
    painter.drawImage(centeredIn(rect(), m_frame.size().scaled(size(), mode)), m_frame);
}

} // namespace ondrel
