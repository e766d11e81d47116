/*
 * Holds the first page of moments in two places, the account's memory and a database row, and
 * filters lists of moments by author. Keeping a page in memory does not write the row, and saving
 * the row does not touch the memory, so a caller who wants both has to do both; only forgetting a
 * moment covers the two. The row is a JSON array in the form that PosterDTO writes and reads.
 */
#include "services/moments/orbiel_cache.h"

#include "core/common/error.h"
#include "core/common/log.h"
#include "core/database/app_database.h"
#include "core/database/cache_store.h"
#include "core/database/friend_store.h"
#include "services/account/account_memory.h"

#include <QJsonArray>

namespace ondrel::OrbielCache {

namespace {

/// One entry, under the empty id: the memory empties itself with the account.
AccountMemory<QList<PosterDTO>>& memory()
{
    // The tag type sets this memory apart from another one that holds the same list type.
    return memoryOf<struct OrbielPostsTag, QList<PosterDTO>>();
}

} // namespace

QList<PosterDTO> kept()
{
    return memory().value({});
}

void keep(const QString& account, QList<PosterDTO> posts)
{
    memory().put(account, {}, std::move(posts));
}

void clear()
{
    memory().remove({});
}

Task<QList<PosterDTO>> readFirstPage(QString account)
{
    QList<PosterDTO> posts;
    try {
        const auto text = co_await db().read(store::getGeneralCache, account, QString(CacheKey::momentsFirstPage));
        // A missing row is parsed as empty text and ends as an empty list.
        const Json saved = Json::parse(text.value_or(QString()));
        if (!saved.isArray())
            co_return posts;
        for (const Json& item : saved.items()) {
            // As in a page of the server: one element of another shape spoils the row.
            if (!item.isObject())
                throw Error("动态缓存格式错误");
            posts.append(PosterDTO::fromJson(item));
        }
    } catch (const std::exception& error) {
        // An undecodable row only costs the quick start.
        debugLog("Error reading cached moments: %1", errorText(error));
        // Drops what was read before the failure, so the result is the whole page or nothing: a
        // bad third item costs the first two as well.
        posts.clear();
    }
    co_return posts;
}

Task<> saveFirstPage(QString account, QList<PosterDTO> posts)
{
    if (account.isEmpty())
        co_return;
    QJsonArray list;
    for (const PosterDTO& post : posts)
        list.append(post.toJson());
    co_await succeeds(
        db().write(store::saveGeneralCache, account, QString(CacheKey::momentsFirstPage), Json(list).encode()));
}

Task<> forget(QString account, QString postId)
{
    // Captures by reference the id held in the coroutine's own parameter, which stays valid across
    // the waits below.
    const auto deleted = [&](const PosterDTO& post) { return post.id == postId; };
    QList<PosterDTO> posts = kept();
    // Written back only when something was removed. If it was the last moment, the empty list is
    // stored.
    if (posts.removeIf(deleted) > 0)
        keep(account, std::move(posts));
    QList<PosterDTO> row = co_await readFirstPage(account);
    if (row.removeIf(deleted) > 0)
        co_await saveFirstPage(account, std::move(row));
}

Task<QList<PosterDTO>> ofFriends(QString me, QList<PosterDTO> posts)
{
    if (posts.isEmpty())
        co_return posts;
    // The user has a place here without a friend row, so his own moments stay.
    QSet<QString> allowed{me};
    try {
        for (const FriendEntity& row : co_await db().read(store::getAllFriends, me))
            if (!row.deleted)
                allowed.insert(row.friendId);
    } catch (const std::exception& error) {
        debugLog("Error reading friends: %1", errorText(error));
        // The list is still unfiltered at this point, so a failed read shows all moments rather
        // than none.
        co_return posts;
    }
    posts.removeIf([&](const PosterDTO& post) { return !allowed.contains(post.posterId); });
    co_return posts;
}

QList<PosterDTO> ownOnly(const QString& me, QList<PosterDTO> posts)
{
    // Without the check for an empty id, moments that lack an author would match a user who is not
    // signed in.
    posts.removeIf([&](const PosterDTO& post) { return me.isEmpty() || post.posterId != me; });
    return posts;
}

} // namespace ondrel::OrbielCache
