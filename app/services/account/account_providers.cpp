#include "services/account/account_providers.h"

#include "core/common/process_wide.h"

namespace ondrel {

State<std::optional<QString>>& authTokenProvider()
{
    static ProcessWide<State<std::optional<QString>>> provider;
    return provider.get(QString(checkingToken));
}

State<std::optional<UserEntity>>& currentUserProvider()
{
    static ProcessWide<State<std::optional<UserEntity>>> provider;
    return provider.get();
}

State<Json>& rawUserProfileProvider()
{
    static ProcessWide<State<Json>> provider;
    return provider.get();
}

QString currentUserId()
{
    const auto& user = currentUserProvider().get();
    return user ? user->userId : QString();
}

} // namespace ondrel
