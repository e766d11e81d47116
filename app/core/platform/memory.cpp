#include "core/platform/memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ondrel {

void releaseFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void boundHeldMemory()
{
#if defined(__GLIBC__)
    // Four for all threads: a meeting took about as much of a core as with one for each.
    mallopt(M_ARENA_MAX, 4);
    // Fixed, so that one large block freed cannot raise them for the rest of the process: a 720p frame in RGBA
    // (3.5 MB) still comes from a heap, and a heap keeps at most two of them free at its top.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    mallopt(M_TRIM_THRESHOLD, 8 << 20);
#endif
}

} // namespace ondrel
