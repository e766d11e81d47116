/*
 * Reads the affinity mask of a thread or process, clears one core and writes the mask back. Both
 * variants share leaveOut and differ only in the system calls that they pass to it.
 */
#include "core/common/cores.h"

#include <sched.h>

#include <algorithm>

namespace ondrel {

namespace {

/// Leaves `core` out of the cores that `get` reads, through `set`, unless that would leave none.
template <class Get, class Set>
void leaveOut(int core, const Get& get, const Set& set)
{
    cpu_set_t allowed;
    // This also stops the -1 of a failed sched_getcpu. From cores {0, 3}, leaving out 3 gives {0};
    // leaving out 0 after that does nothing.
    if (core < 0 || core >= CPU_SETSIZE || get(allowed) != 0 || !CPU_ISSET(core, &allowed) || CPU_COUNT(&allowed) < 2)
        return;
    CPU_CLR(core, &allowed);
    set(allowed);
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
    leaveOut(
        core, [thread](cpu_set_t& set) { return pthread_getaffinity_np(thread, sizeof set, &set); },
        [thread](const cpu_set_t& set) { pthread_setaffinity_np(thread, sizeof set, &set); });
}

void keepProcessOffCore(pid_t process, int core)
{
    leaveOut(
        core, [process](cpu_set_t& set) { return sched_getaffinity(process, sizeof set, &set); },
        [process](const cpu_set_t& set) { sched_setaffinity(process, sizeof set, &set); });
}

void keepThisThreadOffCoreOnce(int core)
{
    // The initialiser runs at a thread's first call, so a later call with another core has no
    // effect there.
    static thread_local const bool kept = (keepOffCore(pthread_self(), core), true);
    (void)kept;
}

} // namespace ondrel
