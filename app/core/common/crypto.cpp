/*
 * Loads libcrypto at run time and fills a table of function pointers by name. The table is all or
 * nothing, so a caller checks the one pointer from libCrypto and not each member.
 */
#include "core/common/crypto.h"

#include "core/common/log.h"

#include <dlfcn.h>

#include <optional>

namespace ondrel {

namespace {

std::optional<LibCrypto> open()
{
    // The handle is never closed, because the resolved pointers hold only while the library stays
    // loaded.
    void* library = dlopen("libcrypto.so.3", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) {
        debugLog("[Crypto] %1", QString::fromLocal8Bit(dlerror()));
        return std::nullopt;
    }
    LibCrypto functions;
    // A missing function does not end the search, so the log names every one that is absent.
    bool whole = true;
#define ONDREL_LIBCRYPTO_RESOLVE(name)                                                                                 \
    functions.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name));                                       \
    if (functions.name == nullptr) {                                                                                   \
        debugLog("[Crypto] libcrypto.so.3 has no %1", QString(#name));                                                 \
        whole = false;                                                                                                 \
    }
    ONDREL_LIBCRYPTO_FUNCTIONS(ONDREL_LIBCRYPTO_RESOLVE)
#undef ONDREL_LIBCRYPTO_RESOLVE
    return whole ? std::optional(functions) : std::nullopt;
}

} // namespace

const LibCrypto* libCrypto()
{
    // Initialised once even when threads race; a failed load is not tried again.
    static const std::optional<LibCrypto> opened = open();
    return opened ? &*opened : nullptr;
}

} // namespace ondrel
