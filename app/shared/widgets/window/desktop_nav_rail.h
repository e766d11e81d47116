#pragma once

#include "shared/kit/surface.h"
#include "shared/widgets/window/main_tabs.h"

namespace ondrel {

/// The column of the four tabs at the left edge of the desktop layout, with the sign-out control at its foot.
class DesktopNavRail : public Surface {
public:
    DesktopNavRail(State<int>& selectedIndex, const TabBadges& badges, Action onSignOut);
};

} // namespace ondrel
