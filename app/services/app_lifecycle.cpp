#include "services/app_lifecycle.h"

#include "core/common/process_wide.h"

namespace ondrel {

State<AppLifecycle>& appLifecycleProvider()
{
    static ProcessWide<State<AppLifecycle>> provider;
    return provider.get(AppLifecycle::Resumed);
}

} // namespace ondrel
