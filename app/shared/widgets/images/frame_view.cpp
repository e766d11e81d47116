#include "shared/widgets/images/frame_view.h"

#include "shared/kit/paint.h"

namespace ondrel {

void FrameView::setFrame(const QImage& frame)
{
    m_frame = frame;
    update();
}

void FrameView::setMirrored(bool mirrored)
{
    if (std::exchange(m_mirrored, mirrored) != mirrored)
        update();
}

void FrameView::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    if (m_mirrored)
        painter.setTransform(QTransform(-1, 0, 0, 1, width(), 0));
    const auto mode = m_fit == ImageFit::Cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio;
    QRectF shown = centeredIn(rect(), m_frame.size().scaled(size(), mode));
    // A frame made at the size it is shown at maps pixel to pixel on whole pixels: filtering it would cost more than
    // drawing it, and only the bands beside it need black.
    QRect covered;
    if (!m_frame.isNull() && m_frame.size() == (shown.size() * devicePixelRatioF()).toSize()) {
        shown.moveTopLeft(shown.topLeft().toPoint());
        covered = shown.toRect();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    for (const QRect& band : QRegion(rect()).subtracted(covered))
        painter.fillRect(band, Qt::black);
    painter.drawImage(shown, m_frame);
}

void FrameView::paintScrims(QPainter& painter) const
{
    const auto fade = [&](int edge, int inner) {
        QLinearGradient shade(0, edge, 0, inner);
        shade.setStops({{0, colors::black.faded(0.65)}, {0.55, colors::black.faded(0.5)}, {1, colors::black.faded(0)}});
        painter.fillRect(0, std::min(edge, inner), width(), std::abs(inner - edge), shade);
    };
    fade(0, 110);
    fade(height(), height() - 280);
}

} // namespace ondrel
