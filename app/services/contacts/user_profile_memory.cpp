#include "services/contacts/user_profile_memory.h"

namespace ondrel::UserProfileMemory {

// Defined here, in one library, so that the profile's module and the services share one memory.

AccountMemory<ShownProfile>& profiles()
{
    return memoryOf<struct ProfilesTag, ShownProfile>();
}

AccountMemory<QStringList>& moments()
{
    return memoryOf<struct MomentsTag, QStringList>();
}

void forget(const QString& userId)
{
    profiles().remove(userId);
    moments().remove(userId);
}

} // namespace ondrel::UserProfileMemory
