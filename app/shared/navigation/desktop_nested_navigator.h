#pragma once

#include "core/common/path.h"
#include "shared/navigation/navigator.h"

namespace ondrel {

/// The page stack of one desktop pane or drawer, with the page of `initialRoute` at its root.
class DesktopNestedNavigator : public Navigator {
public:
    explicit DesktopNestedNavigator(const Path& initialRoute, std::function<void()> onBack = {});
};

} // namespace ondrel
