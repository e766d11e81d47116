// The real program, which loads the shipped library or a code patch as `ondrel` does, and the observer beside it.

#include "host.h"

#include <dlfcn.h>

#include <cstdio>

int main(int argc, char** argv)
{
    return ondrel::host::run(argc, argv, [] {
        if (dlopen(BENCH_OBSERVER, RTLD_NOW) == nullptr)
            std::fprintf(stderr, "bench-client: %s\n", dlerror());
    });
}
