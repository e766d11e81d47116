#pragma once

#include "core/common/json.h"
#include "services/account/account_memory.h"

#include <QStringList>

namespace ondrel::UserProfileMemory {

/// The last profile that a profile page showed of each user, "isFriend" included.
inline AccountMemory<Json>& profiles()
{
    return memoryOf<struct ProfilesTag, Json>();
}

/// The preview pictures of each user's latest moments, as last loaded; possibly empty.
inline AccountMemory<QStringList>& moments()
{
    return memoryOf<struct MomentsTag, QStringList>();
}

/// After a friend has been deleted: the next visit loads everything anew.
inline void forget(const QString& userId)
{
    profiles().remove(userId);
    moments().remove(userId);
}

} // namespace ondrel::UserProfileMemory
