#pragma once

#include "core/common/task.h"

#include <QImage>

namespace ondrel {

/// Plays a Lottie asset once, rendering it off the UI thread into `box` (device pixels). It ends with `owner`, and
/// fails when the asset is no animation.
Task<> playOnce(const QObject* owner, QString assetPath, QSize box, std::function<void(const QImage&)> showFrame);

} // namespace ondrel
