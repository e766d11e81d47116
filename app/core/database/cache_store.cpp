#include "core/database/cache_store.h"

#include "core/database/db.h"

namespace ondrel::store {

std::optional<QString> getGeneralCache(Db& db, const QString& owner, const QString& key)
{
    return db.value<QString>("SELECT cache_data FROM general_caches WHERE user_id = ?1 AND cache_key = ?2", owner, key);
}

void saveGeneralCache(Db& db, const QString& owner, const QString& key, const QString& text)
{
    db.upsert(GeneralCacheEntity{.userId = owner, .cacheKey = key, .cacheData = text});
}

std::optional<QString> getGroupNoticeCache(Db& db, const QString& owner, const QString& groupId)
{
    return db.value<QString>("SELECT notice_list_json FROM group_notice_caches WHERE user_id = ?1 AND group_id = ?2",
                             owner, groupId);
}

void saveGroupNoticeCache(Db& db, const QString& owner, const QString& groupId, const QString& text)
{
    db.upsert(GroupNoticeCacheEntity{.userId = owner, .groupId = groupId, .noticeListJson = text});
}

} // namespace ondrel::store
