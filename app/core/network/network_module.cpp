#include "core/network/network_module.h"

#include "core/common/process_wide.h"
#include "core/platform/modules.h"

#include <future>
#include <mutex>

namespace ondrel::NetworkModule {

namespace {

using Entries = const NetworkEntries*();

struct Opened {
    const NetworkEntries* entries = nullptr;
    QString problem;
};

Opened open()
{
    Opened opened;
    if (const auto entries = moduleEntry<Entries>("ondrel_network", "ondrelNetworkEntries", &opened.problem))
        opened.entries = entries();
    return opened;
}

std::once_flag begun;
std::shared_future<Opened> opening;

/// Running while `load` opens the module and the TLS backend.
struct Preparation {
    Task<> task;
};

Preparation& preparation()
{
    static ProcessWide<Preparation> one;
    return one.get();
}

void begin(bool here)
{
    std::call_once(begun, [here] {
        if (here)
            return opening = std::async(std::launch::deferred, open).share(), void();
        auto promise = std::make_shared<std::promise<Opened>>();
        opening = promise->get_future().share();
        preparation().task = runInBackground([promise] {
            const Opened opened = open();
            promise->set_value(opened);
            if (opened.entries)
                opened.entries->prepareTls();
        });
    });
}

} // namespace

void load()
{
    begin(false);
}

Task<> ready()
{
    if (const Task<> preparing = preparation().task; preparing.isRunning())
        co_await preparing;
    entries();
}

const NetworkEntries& entries()
{
    begin(true);
    const Opened& opened = opening.get();
    if (opened.entries == nullptr)
        throw ApiException("网络模块无法载入: " + opened.problem);
    return *opened.entries;
}

} // namespace ondrel::NetworkModule
