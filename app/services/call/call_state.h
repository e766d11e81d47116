#pragma once

#include "core/common/state.h"

namespace ondrel {

/// True while a call or a meeting holds the microphone. Whoever starts one sets it.
State<bool>& callActiveProvider();

} // namespace ondrel
