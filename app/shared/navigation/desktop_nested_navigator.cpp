/*
 * Starts a page stack whose root is limited to the desktop body width, with the back handler
 * stored before the root is set.
 */
#include "shared/navigation/desktop_nested_navigator.h"

#include "shared/navigation/responsive_util.h"

namespace ondrel {

DesktopNestedNavigator::DesktopNestedNavigator(const Path& initialRoute, std::function<void()> onBack)
{
    desktopBackHandler = std::move(onBack);
    setRoot(pageLayer(getPageForRoute(initialRoute), {.maxWidth = ResponsiveUtil::desktopBodyWidth}));
}

} // namespace ondrel
