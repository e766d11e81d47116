#pragma once

#include "core/people/profile.h"
#include "services/account/account_memory.h"

#include <QStringList>

namespace ondrel::UserProfileMemory {

/// What a profile page last showed of a user: the person, and the rest of what was loaded, "isFriend" included.
struct ShownProfile {
    Profile person;
    Json facts;
};

AccountMemory<ShownProfile>& profiles();

/// The preview pictures of each user's latest moments, as last loaded; possibly empty.
AccountMemory<QStringList>& moments();

/// After a friend has been deleted: the next visit loads everything anew.
void forget(const QString& userId);

} // namespace ondrel::UserProfileMemory
