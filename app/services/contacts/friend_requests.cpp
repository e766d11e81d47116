/*
 * Fetches the friend requests, keeps the last list in the account's general cache and sends the
 * user's answers to the server. `load` writes what `cached` reads back, and both pass their array
 * through `friendRequestsIn`. The contact badge is changed only after the server call has
 * succeeded: `load` clears its count, `approve` and `reject` lower it by one.
 */
#include "services/contacts/friend_requests.h"

#include "core/common/process_wide.h"
#include "core/database/app_database.h"
#include "core/database/cache_store.h"
#include "services/account/account_providers.h"
#include "services/api/contacts_api_service.h"
#include "services/auth/auth_api_service.h"
#include "services/contacts/contact_badge_provider.h"

namespace ondrel {

QList<QJsonObject> friendRequestsIn(const QJsonArray& list)
{
    QList<QJsonObject> requests;
    // An array of an object, a number and another object gives a list of two.
    for (const QJsonValue& element : list)
        if (element.isObject())
            requests.append(element.toObject());
    return requests;
}

FriendRequestService& FriendRequestService::instance()
{
    static ProcessWide<FriendRequestService> one;
    return one.get();
}

Task<QList<QJsonObject>> FriendRequestService::cached()
{
    const QString owner = currentUserId();
    // An absent entry becomes an empty text below and takes the same path through the parser as a
    // kept one.
    const auto kept = co_await orElse(db().read(store::getGeneralCache, owner, QString(CacheKey::newFriends)));
    co_return friendRequestsIn(Json::parse(kept.value_or(QString())).array());
}

Task<QList<QJsonObject>> FriendRequestService::load()
{
    const QString owner = currentUserId();
    const QJsonArray list = co_await ContactsApiService::fetchFriendRequests();
    // Reached only when the fetch did not throw, so a failed load leaves the count standing.
    contactBadgeProvider().clearFriendRequests();
    const QList<QJsonObject> requests = friendRequestsIn(list);
    // An empty answer leaves the kept list as it was.
    if (!requests.isEmpty() && !owner.isEmpty()) {
        QJsonArray kept;
        for (const QJsonObject& request : requests)
            kept.append(request);
        // The list is already at hand, so a cache that cannot be written must not fail the load.
        co_await succeeds(
            db().write(store::saveGeneralCache, owner, QString(CacheKey::newFriends), Json(kept).encode()));
    }
    co_return requests;
}

Task<> FriendRequestService::apply(QString friendId, QString remark, int source)
{
    co_await AuthApiService::applyFriend(std::move(friendId), std::move(remark), source);
    sent.publish();
}

Task<> FriendRequestService::approve(QString requestId)
{
    co_await ContactsApiService::approveFriendRequest(requestId);
    contactBadgeProvider().decrementFriendRequests();
}

Task<> FriendRequestService::reject(QString requestId)
{
    co_await ContactsApiService::rejectFriendRequest(requestId);
    contactBadgeProvider().decrementFriendRequests();
}

Task<> FriendRequestService::recall(QString requestId)
{
    // The badge stays as it is: a recall takes back a request and answers none.
    co_await ContactsApiService::recallFriendRequest(requestId);
}

} // namespace ondrel
