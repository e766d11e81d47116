/*
 * Turns one counter into both the API and the socket address, so that a single step moves the two
 * on together.
 */
#include "core/network/domain_manager.h"

#include "core/common/process_wide.h"
#include "core/network/app_env.h"

namespace ondrel {

namespace {

// Wraps round: of 3 addresses, turn 4 gives index 1.
QString pick(const QStringList& addresses, int turn)
{
    return addresses.isEmpty() ? QString() : addresses[turn % addresses.size()];
}

} // namespace

DomainManager& DomainManager::instance()
{
    static ProcessWide<DomainManager> one;
    return one.get();
}

QString DomainManager::apiUrl() const
{
    return pick(AppEnv::apiUrls(), m_current);
}

QString DomainManager::wsUrl() const
{
    return pick(AppEnv::wsUrls(), m_current);
}

// When two requests fail on domain 0, the second no longer matches and the counter stays at 1.
void DomainManager::switchFrom(int failed)
{
    if (failed == m_current)
        ++m_current;
}

} // namespace ondrel
