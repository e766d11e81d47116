#include "ffi.h"

#include "core/common/error.h"
#include "core/common/log.h"
#include "core/platform/modules.h"

#include <QFileInfo>

#include <dlfcn.h>

#include <mutex>
#include <optional>
#include <shared_mutex>

namespace ondrel::livekit::ffi {

namespace {

using Callback = void (*)(const uint8_t* data, size_t length);

struct Library {
    void (*initialize)(Callback callback, bool captureLogs, const char* sdk, const char* sdkVersion) = nullptr;
    quint64 (*request)(const uint8_t* data, size_t length, const uint8_t** response, size_t* responseLength) = nullptr;
    bool (*dropHandle)(quint64 handle) = nullptr;
    void (*dispose)() = nullptr;
};

/// Found at the first start; the library stays loaded until the process ends, and may be started again.
Library library;
std::atomic_bool live = false;
std::atomic<quint32> generation = 0;
/// Shared by requests from any thread, the capture threads' among them, and held alone by `dispose`: the library
/// must not be asked anything while it tears itself down.
std::shared_mutex gate;
std::atomic_int openHandles = 0;
std::atomic_int refusedDrops = 0;
std::mutex eventGuard;
std::function<void(std::shared_ptr<proto::FfiEvent>)> eventHandler;

void* openGlobal(const QString& path)
{
    // The library binds every symbol when it is opened, the stand-ins of its Node.js imports among them.
    void* opened = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_GLOBAL);
    if (!opened)
        throw Error(QString::fromLocal8Bit(dlerror()));
    return opened;
}

/// The library is not one of our modules, so it is not in a code patch: it lies beside the shipped modules.
QString libraryPath()
{
    Dl_info here{};
    dladdr(reinterpret_cast<void*>(&libraryPath), &here);
    return QFileInfo(QFile::decodeName(here.dli_fname)).absolutePath() + "/liblivekit_ffi.so";
}

void receive(const uint8_t* data, size_t length)
{
    auto event = std::make_shared<proto::FfiEvent>();
    if (!event->ParseFromArray(data, int(length)))
        return;
    const std::scoped_lock lock(eventGuard);
    if (eventHandler)
        eventHandler(std::move(event));
}

/// The response, or nothing when the library refused to read the request. The caller holds `gate`.
std::optional<proto::FfiResponse> ask(const proto::FfiRequest& request)
{
    const std::string bytes = request.SerializeAsString();
    const uint8_t* answer = nullptr;
    size_t length = 0;
    const quint64 held =
        library.request(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &answer, &length);
    if (!held)
        return std::nullopt;
    proto::FfiResponse response;
    const bool understood = response.ParseFromArray(answer, int(length));
    library.dropHandle(held);
    return understood ? std::optional(std::move(response)) : std::nullopt;
}

template <class Function>
void find(void* opened, Function& function, const char* name)
{
    function = reinterpret_cast<Function>(dlsym(opened, name));
    if (!function)
        throw Error(QString("liblivekit_ffi.so has no %1").arg(name));
}

} // namespace

void start(std::function<void(std::shared_ptr<proto::FfiEvent>)> onEvent)
{
    {
        const std::scoped_lock lock(eventGuard);
        eventHandler = std::move(onEvent);
    }
    if (live)
        return;
    if (!library.initialize) {
        const QString stubs = modulePath("ondrel_napi");
        if (stubs.isEmpty())
            throw Error("libondrel_napi.so is missing");
        openGlobal(stubs);
        void* opened = openGlobal(libraryPath());
        Library found;
        find(opened, found.initialize, "livekit_ffi_initialize");
        find(opened, found.request, "livekit_ffi_request");
        find(opened, found.dropHandle, "livekit_ffi_drop_handle");
        find(opened, found.dispose, "livekit_ffi_dispose");
        library = found;
    }
    // The library's runtime keeps a worker for each core for as long as the process lives; the rooms of one client
    // keep two busy at most.
    if (!qEnvironmentVariableIsSet("TOKIO_WORKER_THREADS"))
        qputenv("TOKIO_WORKER_THREADS", "2");
    // Handles of an earlier start name nothing in this one.
    ++generation;
    // Its log comes as events, for our debug console.
    library.initialize(&receive, true, "cpp", ONDREL_LIVEKIT_VERSION);
    live = true;
}

void dispose()
{
    {
        // Waits for the requests under way on other threads; the ones after it find the library stopped.
        const std::unique_lock lock(gate);
        if (!live)
            return;
        // Handles that outlive the library are only forgotten.
        live = false;
        proto::FfiRequest ending;
        ending.mutable_dispose()->set_async(false);
        if (!ask(ending))
            debugLog("[LiveKit] the library did not take its dispose");
        library.dispose();
    }
    // An event still being told on one of its threads ends before the handler does.
    const std::scoped_lock lock(eventGuard);
    eventHandler = nullptr;
}

bool running()
{
    return live;
}

proto::FfiResponse request(const proto::FfiRequest& request)
{
    const std::shared_lock lock(gate);
    if (!live)
        throw Error("LiveKit is not started");
    auto response = ask(request);
    if (!response)
        throw Error("LiveKit did not understand the request");
    return std::move(*response);
}

Handle::Handle(quint64 id) : m_id(id), m_generation(generation)
{
    if (m_id)
        ++openHandles;
}

Handle& Handle::operator=(Handle&& other) noexcept
{
    if (this != &other) {
        Handle gone(std::move(*this));
        m_id = std::exchange(other.m_id, 0);
        m_generation = other.m_generation;
    }
    return *this;
}

Handle::~Handle()
{
    if (!m_id)
        return;
    --openHandles;
    // A dispose drops every handle itself, and one of the library's threads must not wait for it to end.
    const std::shared_lock lock(gate, std::try_to_lock);
    if (lock.owns_lock() && isLive() && !library.dropHandle(m_id))
        ++refusedDrops;
}

bool Handle::isLive() const
{
    return m_id != 0 && live && m_generation == generation;
}

int Handle::open()
{
    return openHandles;
}

int Handle::refused()
{
    return refusedDrops;
}

} // namespace ondrel::livekit::ffi
