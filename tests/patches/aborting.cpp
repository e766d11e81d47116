// A code patch whose start ends the process before the window is up.

#include <cstdlib>

extern "C" int ondrel_start(int, char**, const void*)
{
    std::abort();
}
