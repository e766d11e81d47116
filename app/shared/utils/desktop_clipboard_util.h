#pragma once

#include "core/common/task.h"

namespace ondrel::DesktopClipboardUtil {

/// Puts the picture at a web or local address on the clipboard, as pixels and as a file. False when it cannot be read.
Task<bool> copyImageToClipboard(QString address);

} // namespace ondrel::DesktopClipboardUtil
