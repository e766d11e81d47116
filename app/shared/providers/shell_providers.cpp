#include "shared/providers/shell_providers.h"

#include "core/common/process_wide.h"
#include "core/network/app_env.h"
#include "services/account/account_bound.h"

namespace ondrel {

namespace {

struct Selections : AccountBound {
    void resetForAccount() override
    {
        tab.set(0);
        for (Selection* selection : {&session, &contactRoute, &contactId, &discoverRoute, &meMenuRoute})
            selection->set(std::nullopt);
    }

    State<int> tab;
    Selection session, contactRoute, contactId, discoverRoute, meMenuRoute;
};

Selections& selections()
{
    static ProcessWide<Selections> all;
    return all.get();
}

} // namespace

State<int>& currentTabProvider()
{
    return selections().tab;
}

Selection& selectedSessionIdProvider()
{
    return selections().session;
}

Selection& selectedContactRouteProvider()
{
    return selections().contactRoute;
}

Selection& selectedContactIdProvider()
{
    return selections().contactId;
}

Selection& selectedDiscoverRouteProvider()
{
    return selections().discoverRoute;
}

Selection& selectedMeMenuRouteProvider()
{
    return selections().meMenuRoute;
}

State<bool>& callInProgressProvider()
{
    static ProcessWide<State<bool>> provider;
    return provider.get();
}

State<int>& isLaunchProvider()
{
    static ProcessWide<State<int>> provider;
    return provider.get(AppEnv::reviewMode() ? 1 : 0);
}

State<bool>& patchReadyProvider()
{
    static ProcessWide<State<bool>> provider;
    return provider.get(false);
}

} // namespace ondrel
