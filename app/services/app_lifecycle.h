#pragma once

#include "core/common/state.h"

namespace ondrel {

enum class AppLifecycle { Resumed, Paused };

/// Resumed while a window of the application has the user's attention.
State<AppLifecycle>& appLifecycleProvider();

} // namespace ondrel
