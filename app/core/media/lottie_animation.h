#pragma once

#include "core/media/picture_decoder.h"

namespace ondrel {

/// The rate at which a picture plays a Lottie file, whatever the file asks.
inline constexpr int lottieFramesPerSecond = 20;

/// Opens a Lottie vector animation, each frame fitted into `box` (device pixels). It blocks, and throws
/// `Error` for anything that is no animation.
std::unique_ptr<FrameSource> openLottie(const QByteArray& json, QSize box, int framesPerSecond = lottieFramesPerSecond);

} // namespace ondrel
