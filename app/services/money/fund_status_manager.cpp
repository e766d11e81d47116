#include "services/money/fund_status_manager.h"

#include "core/common/json.h"
#include "core/common/process_wide.h"
#include "core/database/app_database.h"
#include "core/database/cache_store.h"
#include "core/database/message_store.h"

namespace ondrel {

namespace {

QStringList storedIds(Db& db, const QString& owner, const char* key)
{
    QStringList ids;
    for (const Json& id : Json::parse(store::getGeneralCache(db, owner, key).value_or(QString())).items())
        ids.append(id.text());
    return ids;
}

/// Adds to the stored list instead of replacing it, for a claim may come before that list has been loaded.
void addStoredIds(Db& db, const QString& owner, const char* key, const QStringList& claimed)
{
    QStringList ids = storedIds(db, owner, key) + claimed;
    ids.removeDuplicates();
    store::saveGeneralCache(db, owner, key, Json(QJsonArray::fromStringList(ids)).encode());
}

} // namespace

struct FundStatusManager::Kind {
    const char* cacheKey;
    void (*markMessages)(Db&, const QString& id, const QString& owner);
};

bool FundStatusManager::Ids::insert(const QString& id)
{
    if (id.isEmpty() || contains(id))
        return false;
    m_set.insert(id);
    m_list.append(id);
    return true;
}

void FundStatusManager::Ids::insert(const QStringList& ids)
{
    for (const QString& id : ids)
        insert(id);
}

FundStatusManager& FundStatusManager::instance()
{
    static ProcessWide<FundStatusManager> one;
    return one.get();
}

FundStatusManager::FundStatusManager()
{
    db().events().packetClaimed.listen(this, [this](const QString& id) {
        if (!m_switching)
            registerClaimedPacketId(id);
    });
    db().events().transferClaimed.listen(this, [this](const QString& id) {
        if (!m_switching)
            registerClaimedTransferId(id);
    });
}

Task<> FundStatusManager::init(QString userId)
{
    if (userId.isEmpty())
        co_return;
    if (userId != m_currentUserId) {
        m_switching = !m_currentUserId.isEmpty();
        m_currentUserId = userId;
        m_packets = m_transfers = {};
    }
    const auto [packets, transfers] = co_await orElse(db().read([userId](Db& db) {
        return std::pair(storedIds(db, userId, CacheKey::claimedPackets),
                         storedIds(db, userId, CacheKey::claimedTransfers));
    }));
    if (userId != m_currentUserId)
        co_return;
    m_switching = false;
    m_packets.insert(packets);
    m_transfers.insert(transfers);
    changed();
}

void FundStatusManager::markRedPacketClaimed(const QString& packetId, const QString& userId)
{
    mark(m_packets, {CacheKey::claimedPackets, &store::markRedPacketMessageClaimed}, packetId, userId);
}

void FundStatusManager::markTransferClaimed(const QString& transferId, const QString& userId)
{
    mark(m_transfers, {CacheKey::claimedTransfers, &store::markTransferMessageClaimed}, transferId, userId);
}

void FundStatusManager::add(Ids& ids, const QString& id)
{
    if (ids.insert(id))
        changed();
}

void FundStatusManager::mark(Ids& ids, const Kind& kind, const QString& id, const QString& userId)
{
    if (id.isEmpty())
        return;
    const QString owner = userId.isEmpty() ? m_currentUserId : userId;
    const bool isBoundUser = owner == m_currentUserId;
    if (isBoundUser || m_currentUserId.isEmpty())
        add(ids, id);
    if (!owner.isEmpty())
        db().write(addStoredIds, owner, kind.cacheKey, isBoundUser ? ids.list() : QStringList{id});
    db().write(kind.markMessages, id, owner);
}

} // namespace ondrel
