// The first call of each function of the library that this file is linked into, for record.py. The library's own code
// is compiled with -finstrument-functions-after-inlining, which calls the hooks below; this file is not, and it calls
// nothing of ours or of the standard library's headers, whose out-of-line copies might come from instrumented code.
//
// With CALL_RECORD naming a file, each function's offset in the library is appended to it once, in hexadecimal, as it
// is first called: a line by one write(2), so a process that is killed still leaves all it has run. (The tests' driver
// clears every ONDREL_ variable, so the name has no prefix.)

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

// Well above the library's count of functions.
constexpr int slotBits = 18;
constexpr std::uintptr_t slots = std::uintptr_t(1) << slotBits;
std::uintptr_t seen[slots];

constexpr int unopened = -2, off = -1;
int output = unopened;

__attribute__((no_instrument_function)) int openOutput()
{
    int fd = __atomic_load_n(&output, __ATOMIC_ACQUIRE);
    if (fd != unopened)
        return fd;
    const char* path = std::getenv("CALL_RECORD");
    int opened = path == nullptr || *path == 0 ? off : open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (opened < 0)
        opened = off;
    if (!__atomic_compare_exchange_n(&output, &fd, opened, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE)) {
        if (opened >= 0)
            close(opened);
        return fd;
    }
    return opened;
}

/// Whether this is the function's first call, from any thread.
__attribute__((no_instrument_function)) bool firstCall(std::uintptr_t function)
{
    std::uintptr_t probe = (function * 0x9e3779b97f4a7c15u) >> (8 * sizeof(std::uintptr_t) - slotBits);
    for (std::uintptr_t tries = 0; tries < slots; ++probe, ++tries) {
        std::uintptr_t& slot = seen[probe & (slots - 1)];
        std::uintptr_t held = __atomic_load_n(&slot, __ATOMIC_ACQUIRE);
        if (held == 0 && __atomic_compare_exchange_n(&slot, &held, function, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE))
            return true;
        if (held == function)
            return false;
    }
    return false;
}

__attribute__((no_instrument_function)) void record(void* function)
{
    const int fd = openOutput();
    if (fd < 0 || !firstCall(std::uintptr_t(function)))
        return;
    static Dl_info self{};
    Dl_info callee{};
    if ((self.dli_fbase == nullptr && dladdr(reinterpret_cast<void*>(&record), &self) == 0) ||
        dladdr(function, &callee) == 0 || callee.dli_fbase != self.dli_fbase)
        return;
    char line[2 + 2 * sizeof(std::uintptr_t)];
    char* end = line + sizeof line;
    char* digit = end;
    *--digit = '\n';
    std::uintptr_t offset = std::uintptr_t(function) - std::uintptr_t(callee.dli_fbase);
    do {
        *--digit = "0123456789abcdef"[offset & 15];
        offset >>= 4;
    } while (offset != 0);
    [[maybe_unused]] const ssize_t written = write(fd, digit, std::size_t(end - digit));
}

} // namespace

extern "C" {

__attribute__((no_instrument_function, visibility("default"))) void __cyg_profile_func_enter(void* function, void*)
{
    record(function);
}

__attribute__((no_instrument_function, visibility("default"))) void __cyg_profile_func_exit(void*, void*) {}
}
