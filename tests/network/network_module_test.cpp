#include "core/network/network_module.h"
#include "support/test.h"

#include <thread>

namespace ondrel::test {
namespace {

TEST(NetworkModule, OpensBesideTheCallerOnceForEveryThread)
{
    EXPECT_FALSE(isMapped("libondrel_network.so"));
    NetworkModule::load();
    const NetworkEntries* there = nullptr;
    std::thread other([&there] { there = &NetworkModule::entries(); });
    const NetworkEntries& here = NetworkModule::entries();
    other.join();
    EXPECT_EQ(there, &here);
    EXPECT_TRUE(isMapped("libondrel_network.so"));
}

} // namespace
} // namespace ondrel::test
