#pragma once

#include "core/common/task.h"

/// Runtime permissions. A Linux desktop asks for none, so each is granted unless the setting ONDREL_DENY lists it
/// ("camera", "microphone", "photos" or "screen", joined by commas).
namespace ondrel::PermissionUtil {

Task<bool> requestCamera();
Task<bool> requestMicrophone();
Task<bool> requestPhotoLibrary();
Task<bool> isMacScreenRecordingAllowed();

/// Has the system ask for screen recording ahead of a meeting, where it needs that. Linux asks, if at all, when the
/// capture starts.
Task<> checkAndPromptMacScreenSharePermission();

} // namespace ondrel::PermissionUtil
