#pragma once

#include "core/common/task.h"
#include "features/group/group_card_rules.h"

namespace ondrel {

/// Lets the user pick a picture and uploads it to stay, telling each step by a toast. None when the user cancels or
/// the upload fails.
Task<std::optional<GroupAvatar>> pickAndUploadGroupAvatar();

} // namespace ondrel
