#include "services/message/peer_profile_filler.h"

#include "core/common/process_wide.h"
#include "core/database/app_database.h"
#include "core/database/session_store.h"
#include "services/account/account_providers.h"
#include "services/auth/auth_api_service.h"

namespace ondrel {

namespace {
constexpr int mostWorkers = 2;
}

PeerProfileFiller& PeerProfileFiller::instance()
{
    static ProcessWide<PeerProfileFiller> one;
    return one.get();
}

PeerProfileFiller::PeerProfileFiller()
{
    db().events().unknownPeer.listen(this,
                                     [this](const QString& owner, const QString& peerId, const QString& sessionId) {
                                         if (owner != currentUserId() || m_asked.contains(peerId))
                                             return;
                                         m_asked.insert(peerId);
                                         m_waiting.append({peerId, sessionId});
                                         if (m_workers < mostWorkers)
                                             work(owner);
                                     });
}

void PeerProfileFiller::resetForAccount()
{
    m_waiting.clear();
    m_asked.clear();
}

Task<> PeerProfileFiller::work(QString owner)
{
    ++m_workers;
    const Finally done(this, [this] { --m_workers; });
    while (!m_waiting.isEmpty()) {
        const auto [peerId, sessionId] = m_waiting.takeFirst();
        const Json profile = co_await orElse(AuthApiService::findUserById(peerId, false));
        // The store announces the peer again with the next synchronisation; only a failure is worth a second try.
        if (!profile.isObject() ||
            !co_await succeeds(db().write(store::fillSessionUser, owner, peerId, sessionId, profile)))
            m_asked.remove(peerId);
    }
}

} // namespace ondrel
