#include "core/platform/memory.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ondrel {

namespace {

/// Room for two 720p frames in RGBA.
constexpr int keptAtTop = 8 << 20;

} // namespace

void releaseFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
    // A trim leaves the top of every heap but the first alone. Such a heap gives its top back when a large block is
    // freed into it with the top over the threshold, so this thread frees one into its own with no threshold a moment.
    mallopt(M_TRIM_THRESHOLD, 0);
    void* volatile block = std::malloc(64 << 10);
    std::free(block);
    mallopt(M_TRIM_THRESHOLD, keptAtTop);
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
    mallopt(M_TRIM_THRESHOLD, keptAtTop);
#endif
}

} // namespace ondrel
