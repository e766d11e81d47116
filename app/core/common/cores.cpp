#include "core/common/cores.h"

#include <sched.h>

#include <algorithm>
#include <optional>

namespace ondrel {

namespace {

/// What `allowed` becomes without `core`, unless that would leave nothing.
std::optional<cpu_set_t> without(int core, cpu_set_t allowed)
{
    if (core < 0 || core >= CPU_SETSIZE || !CPU_ISSET(core, &allowed) || CPU_COUNT(&allowed) < 2)
        return std::nullopt;
    CPU_CLR(core, &allowed);
    return allowed;
}

} // namespace

int currentCore()
{
    return sched_getcpu();
}

int usableCores()
{
    cpu_set_t allowed;
    return sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? std::max(1, CPU_COUNT(&allowed)) : 1;
}

void keepOffCore(pthread_t thread, int core)
{
    cpu_set_t allowed;
    if (pthread_getaffinity_np(thread, sizeof allowed, &allowed) != 0)
        return;
    if (const std::optional<cpu_set_t> others = without(core, allowed))
        pthread_setaffinity_np(thread, sizeof *others, &*others);
}

void keepProcessOffCore(pid_t process, int core)
{
    cpu_set_t allowed;
    if (sched_getaffinity(process, sizeof allowed, &allowed) != 0)
        return;
    if (const std::optional<cpu_set_t> others = without(core, allowed))
        sched_setaffinity(process, sizeof *others, &*others);
}

void keepThisThreadOffCoreOnce(int core)
{
    static thread_local const bool kept = (keepOffCore(pthread_self(), core), true);
    (void)kept;
}

} // namespace ondrel
