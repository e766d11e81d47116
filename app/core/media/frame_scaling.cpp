#include "core/media/frame_scaling.h"

#include <QPainter>

namespace ondrel {

QImage scaledFrame(const QImage& frame, QSize size)
{
    if (size == frame.size())
        return frame.copy();
    // Down to half the size a bilinear filter looks as good as averaging every pixel, for a quarter of its cost at
    // thirty frames a second; further down it would shimmer.
    if (size.width() * 2 < frame.width() || size.height() * 2 < frame.height())
        return frame.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage scaled(size, QImage::Format_RGB32);
    QPainter painter(&scaled);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(scaled.rect(), frame);
    return scaled;
}

} // namespace ondrel
