/*
 * Deletes a friend group on the server first and in the account's store second; an error from the
 * server call ends the coroutine before the store is touched.
 */
#include "services/contacts/friend_groups_service.h"

#include "core/common/process_wide.h"
#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "services/account/account_providers.h"
#include "services/api/contacts_api_service.h"

namespace ondrel {

FriendGroupsService& FriendGroupsService::instance()
{
    static ProcessWide<FriendGroupsService> one;
    return one.get();
}

Task<> FriendGroupsService::deleteGroup(qint64 groupId)
{
    // Read before the first `co_await`, so the write goes to the account that asked.
    const QString owner = currentUserId();
    co_await ContactsApiService::deleteFriendGroup(groupId);
    co_await db().write(store::deleteFriendGroup, owner, groupId);
}

} // namespace ondrel
