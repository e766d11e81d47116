/*
 * Fills an avatar's spec from the directory's record of a user, handing the bare id to the name
 * lookup.
 */
#include "shared/widgets/people/user_avatar.h"

#include "services/people/people_directory.h"

namespace ondrel {

AvatarSpec userAvatarSpec(const QString& userId, std::optional<double> borderRadius)
{
    const Profile known = people().peek(userId);
    return {.avatarUrl = known.avatar, .name = known.shownName(userId), .borderRadius = borderRadius};
}

} // namespace ondrel
