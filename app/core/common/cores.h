#pragma once

#include <pthread.h>
#include <sys/types.h>

namespace ondrel {

/// The core that the calling thread runs on now.
int currentCore();

/// Keeps a thread off `core`, the core of the thread that made it, for as long as it runs: some kernels put a new
/// thread on its maker's core and leave it there for a scheduler tick, 4 ms in which the two take turns and the
/// start-up waits. Nothing on a machine of one core.
void keepOffCore(pthread_t thread, int core);
/// The same for a child process, which such kernels place so too.
void keepProcessOffCore(pid_t process, int core);

} // namespace ondrel
