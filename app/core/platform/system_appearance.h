#pragma once

#include "core/common/state.h"

namespace ondrel {

/// Whether the desktop asks for dark windows. False until it has answered, and where it never does.
const State<bool>& systemPrefersDark();

} // namespace ondrel
