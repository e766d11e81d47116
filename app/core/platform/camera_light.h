#pragma once

#include "core/common/state.h"

/// The lamp beside the camera. A Linux desktop has none; a platform that has one follows these settings.
namespace ondrel::CameraLight {

enum class Flash { Off, Always, Auto };

/// Lit all the time, for scanning in the dark.
State<bool>& torch();
/// Lit for a photograph.
State<Flash>& flash();

} // namespace ondrel::CameraLight
