#pragma once

#include "core/common/task.h"

namespace ondrel::DesktopScreenshotUtil {

/// Lets the user mark a region of the screen, puts it on the clipboard and gives the path of its PNG file. Empty when
/// the user cancelled or the capture failed.
Task<QString> captureScreen();

} // namespace ondrel::DesktopScreenshotUtil
