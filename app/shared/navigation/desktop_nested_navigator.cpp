#include "shared/navigation/desktop_nested_navigator.h"

#include "shared/navigation/router.h"
#include "shared/widgets/app_scaffold.h"

namespace ondrel {

DesktopNestedNavigator::DesktopNestedNavigator(const Path& initialRoute, std::function<void()> onBack)
{
    desktopBackHandler = std::move(onBack);
    setRoot(pageLayer(getPageForRoute(initialRoute), {.maxWidth = AppScaffold::desktopBodyWidth}));
}

} // namespace ondrel
