#include "core/network/network_module.h"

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

void begin(bool here)
{
    std::call_once(begun, [here] {
        if (here)
            return opening = std::async(std::launch::deferred, open).share(), void();
        auto promise = std::make_shared<std::promise<Opened>>();
        opening = promise->get_future().share();
        detail::runOnThreadPool([promise] {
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

const NetworkEntries& entries()
{
    begin(true);
    const Opened& opened = opening.get();
    if (opened.entries == nullptr)
        throw ApiException("网络模块无法载入: " + opened.problem);
    return *opened.entries;
}

} // namespace ondrel::NetworkModule
