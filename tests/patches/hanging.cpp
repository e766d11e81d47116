// A code patch whose start never ends, so that the program is stopped while it watches the first start.

#include "shell/entry.h"

#include <unistd.h>

#include <cstdio>

extern "C" int ondrel_start(int, char**, const OndrelStart*)
{
    std::printf("hanging in its start %d\n", int(getpid()));
    std::fflush(stdout);
    for (;;)
        pause();
}
