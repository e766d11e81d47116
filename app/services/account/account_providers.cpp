/*
 * Holds the process-wide state of who is signed in: token, user and own profile. Writers set only
 * the raw profile; a listener derives the typed one from it, which is why that one is handed out
 * as const.
 */
#include "services/account/account_providers.h"

#include "core/common/process_wide.h"

namespace ondrel {

namespace {

/// The server's answer and its typed reading, which changes before anybody else hears of the answer.
struct OwnProfiles : QObject {
    OwnProfiles()
    {
        // Registered in the constructor, before anybody can reach raw, so it is the first
        // listener.
        raw.listen(this, [this](const Json& profile) {
            typed.set(profile.isObject() ? std::optional(OwnProfile::fromJson(profile)) : std::nullopt);
        });
    }

    State<Json> raw;
    State<std::optional<OwnProfile>> typed;
};

OwnProfiles& ownProfiles()
{
    static ProcessWide<OwnProfiles> profiles;
    return profiles.get();
}

} // namespace

State<std::optional<QString>>& authTokenProvider()
{
    static ProcessWide<State<std::optional<QString>>> provider;
    // Starts as checkingToken, since an empty optional would already mean signed out.
    return provider.get(QString(checkingToken));
}

State<std::optional<UserEntity>>& currentUserProvider()
{
    static ProcessWide<State<std::optional<UserEntity>>> provider;
    return provider.get();
}

State<Json>& rawUserProfileProvider()
{
    return ownProfiles().raw;
}

const State<std::optional<OwnProfile>>& ownProfileProvider()
{
    return ownProfiles().typed;
}

QString currentUserId()
{
    const auto& user = currentUserProvider().get();
    return user ? user->userId : QString();
}

} // namespace ondrel
