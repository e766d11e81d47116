#pragma once

#include "shared/widgets/people/avatar_widget.h"

namespace ondrel {

/// The avatar of a bare user id, as far as the memory knows that user.
AvatarSpec userAvatarSpec(const QString& userId, std::optional<double> borderRadius = {});

class UserAvatar : public AvatarWidget {
public:
    UserAvatar(const QString& userId, int size, std::optional<double> borderRadius = {})
        : AvatarWidget(userAvatarSpec(userId, borderRadius), size)
    {}
};

} // namespace ondrel
