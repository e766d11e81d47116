#pragma once

#include "core/common/state.h"

#include <QString>

#include <optional>

namespace ondrel {

/// What a desktop pane shows; none is its empty state. Every selection is cleared when the account changes.
using Selection = State<std::optional<QString>>;

/// 0 conversations, 1 contacts, 2 discover, 3 me.
State<int>& currentTabProvider();

Selection& selectedSessionIdProvider();
/// "user_profile:" or "group_info:" and an id, or a route without its leading "/".
Selection& selectedContactRouteProvider();
Selection& selectedContactIdProvider();
Selection& selectedDiscoverRouteProvider();
Selection& selectedMeMenuRouteProvider();

/// 1 hides the money, shop, meeting and invitation entries.
State<int>& isLaunchProvider();

/// A downloaded code patch waits for a restart.
State<bool>& patchReadyProvider();

/// A call or a meeting holds the microphone and the camera.
State<bool>& callInProgressProvider();

} // namespace ondrel
