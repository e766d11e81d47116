/*
 * Keeps one process-wide state for each lamp setting, both asked for with off as the initial
 * value.
 */
#include "core/platform/camera_light.h"

#include "core/common/process_wide.h"

namespace ondrel::CameraLight {

State<bool>& torch()
{
    static ProcessWide<State<bool>> state;
    return state.get(false);
}

State<Flash>& flash()
{
    static ProcessWide<State<Flash>> state;
    return state.get(Flash::Off);
}

} // namespace ondrel::CameraLight
