#pragma once

#include "core/people/profile.h"

namespace ondrel {

/// The signed-in user as the server's own profile tells: the person that others see, and what only the user sees of
/// themselves. The account's settings are read through `UserSettings`.
struct OwnProfile : Profile {
    static OwnProfile fromJson(const Json& object);

    /// The account's name, which is often the number it was made with.
    QString userName;
    /// The number the account is bound to: a filled "phone", else the account's name; empty when neither holds one.
    QString phone;
    QString avatarThumb;
    /// The picture behind the own feed and the Me tab.
    QString background;
    /// 1 for male; 0 for anything else.
    int sex = 0;
    QString inviteCode;
    /// The ordinary level, which has its own icons; 1 where the profile tells none.
    int level = 1;

    bool operator==(const OwnProfile&) const = default;
};

} // namespace ondrel
