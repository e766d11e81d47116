// A code patch whose start ends the process before the window is up.

#include "shell/entry.h"

#include <cstdlib>

extern "C" int ondrel_start(int, char**, const OndrelStart*)
{
    std::abort();
}
