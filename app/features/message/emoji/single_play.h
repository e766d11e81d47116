#pragma once

#include "core/common/task.h"

#include <QImage>

namespace ondrel {

/// `share` is how much of the animation has passed, from 0 to 1.
using ShowFrame = std::function<void(const QImage& frame, double share)>;

/// Plays a Lottie asset once, rendering it off the UI thread into `box` (device pixels). It ends with `owner`, and
/// fails when the asset is no animation.
Task<> playOnce(const QObject* owner, QString assetPath, QSize box, ShowFrame showFrame);

} // namespace ondrel
