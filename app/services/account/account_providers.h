#pragma once

#include "core/common/json.h"
#include "core/common/state.h"
#include "core/database/entities.h"
#include "core/people/own_profile.h"

namespace ondrel {

/// The state of `authTokenProvider` until start-up knows whether anybody is signed in.
inline constexpr QLatin1String checkingToken("checking");

/// What the router's redirect follows: `checkingToken`, the access token, or none when signed out.
State<std::optional<QString>>& authTokenProvider();

State<std::optional<UserEntity>>& currentUserProvider();

/// The last own profile as the server sent it; absent when signed out. The account's settings are read from it.
State<Json>& rawUserProfileProvider();

/// The same profile as the signed-in user's person, which follows it; none when signed out or not yet answered.
const State<std::optional<OwnProfile>>& ownProfileProvider();

/// The owner of every store call; empty when signed out.
QString currentUserId();

} // namespace ondrel
