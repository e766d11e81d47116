#pragma once

#include "core/media/picture_decoder.h"

namespace ondrel {

/// Opens a Lottie vector animation, each frame fitted into `box` (device pixels). It blocks, and throws
/// `Error` for anything that is no animation.
std::unique_ptr<FrameSource> openLottie(const QByteArray& json, QSize box, int framesPerSecond = 20);

} // namespace ondrel
