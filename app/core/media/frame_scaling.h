#pragma once

#include <QImage>

namespace ondrel {

/// A picture of a video at `size` (its shape is the caller's), in memory of its own, for a thread that handles each
/// frame. From any thread; RGB32 in, RGB32 out.
QImage scaledFrame(const QImage& frame, QSize size);

} // namespace ondrel
