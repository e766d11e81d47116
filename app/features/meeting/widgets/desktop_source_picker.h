#pragma once

#include "core/common/task.h"
#include "core/platform/desktop_sources.h"

#include <optional>

class QWidget;

namespace ondrel {

/// A small dialog of the screens and windows that can be shared; none when it is cancelled or nothing can be.
Task<std::optional<DesktopSource>> pickDesktopSource(QWidget* context);

} // namespace ondrel
