#pragma once

#include "core/common/task.h"

namespace ondrel::ScreenCapture {

/// Whether a program may read the screen's pixels itself. A Wayland session does not let it.
bool canGrabScreen();

/// Lets the user choose a region with the desktop's own tool, which writes it to `path`. False when it was cancelled.
/// Fails when the desktop has no such tool.
Task<bool> captureWithSystemTool(const QString& path);

} // namespace ondrel::ScreenCapture
