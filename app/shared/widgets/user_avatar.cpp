/*
 * Builds the avatar description of a user from what the session memory holds about them.
 */
#include "shared/widgets/user_avatar.h"

#include "services/message/session_memory_manager.h"

namespace ondrel {

AvatarSpec userAvatarSpec(const QString& userId, std::optional<double> borderRadius)
{
    auto& memory = SessionMemoryManager::instance();
    const QString name = memory.getGlobalUserName(userId);
    // A user without a known name is shown by id.
    return {.avatarUrl = memory.getGlobalUserAvatar(userId),
            .name = name.isEmpty() ? userId : name,
            .borderRadius = borderRadius};
}

} // namespace ondrel
