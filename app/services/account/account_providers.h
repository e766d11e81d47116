#pragma once

#include "core/common/json.h"
#include "core/common/state.h"
#include "core/database/entities.h"

namespace ondrel {

/// The state of `authTokenProvider` until start-up knows whether anybody is signed in.
inline constexpr QLatin1String checkingToken("checking");

/// What the router's redirect follows: `checkingToken`, the access token, or none when signed out.
State<std::optional<QString>>& authTokenProvider();

State<std::optional<UserEntity>>& currentUserProvider();

/// The last own profile as the server sent it; absent when signed out.
State<Json>& rawUserProfileProvider();

/// The owner of every store call; empty when signed out.
QString currentUserId();

} // namespace ondrel
