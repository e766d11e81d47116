#pragma once

#include <pthread.h>
#include <sys/types.h>

#include <thread>
#include <utility>

namespace ondrel {

/// The core that the calling thread runs on now.
int currentCore();
/// How many cores the calling thread may run on.
int usableCores();

/// Keeps a thread off `core`, the core of the thread that made it, for as long as it runs, and so the threads that it
/// makes: some kernels put a new thread on its maker's core, and a woken one on its waker's, and leave it there for a
/// scheduler tick, 4 ms in which the two take turns and the start-up waits. Nothing on a machine of one core.
void keepOffCore(pthread_t thread, int core);
/// The same for a child process, which such kernels place so too.
void keepProcessOffCore(pid_t process, int core);
/// For a pool's jobs: keeps the calling thread off `core`, the core of whoever gave it its first job, which is also
/// what made it. Once for each thread.
void keepThisThreadOffCoreOnce(int core);

/// A thread that runs `work` off the calling thread's core.
template <class Work>
std::jthread startOffThisCore(Work&& work)
{
    std::jthread thread(std::forward<Work>(work));
    keepOffCore(thread.native_handle(), currentCore());
    return thread;
}

} // namespace ondrel
