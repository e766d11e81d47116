/*
 * Sends bulk changes to friends, groups and do-not-disturb as one server request each.
 * `deleteFriends` and `quitGroups` then repeat the change in the store and in memory, item by
 * item; the other methods end with the request. The server always comes first, so a refused
 * request changes nothing on this device.
 */
#include "services/contacts/relation_actions.h"

#include "core/common/process_wide.h"
#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "core/database/group_store.h"
#include "core/database/message_store.h"
#include "services/account/account_providers.h"
#include "services/api/contacts_api_service.h"
#include "services/api/group_api_service.h"
#include "services/api/message_api_service.h"
#include "services/message/session_memory_manager.h"
#include "services/moments/orbiel_cache.h"

namespace ondrel {

RelationActions& RelationActions::instance()
{
    static ProcessWide<RelationActions> one;
    return one.get();
}

Task<> RelationActions::deleteFriends(QStringList friendIds)
{
    const QString owner = currentUserId();
    co_await ContactsApiService::batchDeleteFriends(friendIds);
    // Each job is awaited before the next begins. With friends a, b and c and a failure at b, a is
    // already gone and c is not tried.
    for (const QString& id : friendIds)
        co_await db().write(store::localDeleteFriend, owner, id, true);
    // The store's row of the feed went with the friends; the moments kept in memory go too.
    OrbielCache::clear();
}

Task<> RelationActions::deleteFriendsOnServer(QStringList friendIds)
{
    co_await ContactsApiService::batchDeleteFriends(friendIds);
}

Task<> RelationActions::quitGroups(QStringList groupIds)
{
    const QString owner = currentUserId();
    co_await GroupApiService::batchQuitGroup(groupIds);
    for (const QString& id : groupIds) {
        // The same group form of the id serves the store and the memory below.
        const QString sessionId = SessionIdUtil::ofGroup(id);
        // Clearing the chat and marking the group share one job.
        co_await db().write([=](Db& db) {
            store::clearSessionMessages(db, owner, sessionId);
            store::markGroupAsQuit(db, owner, id);
        });
        SessionMemoryManager::instance().updateMessages(sessionId, {});
    }
}

Task<> RelationActions::quitGroupsOnServer(QStringList groupIds)
{
    // Not the call that `quitGroups` makes: the two names differ by one letter, and this one sends
    // the ids as texts.
    co_await GroupApiService::batchQuitGroups(groupIds);
}

Task<> RelationActions::silenceChats(QStringList friendIds, QStringList groupIds)
{
    co_await ContactsApiService::batchSetDnd(friendIds, groupIds);
}

Task<> RelationActions::silenceChatsByText(QStringList friendIds, QStringList groupIds)
{
    // An empty list is sent as absent. Friends "12" and "15" with no groups give a list of two and
    // no group list.
    const auto unlessEmpty = [](const QStringList& ids) { return ids.isEmpty() ? std::nullopt : std::optional(ids); };
    co_await MessageApiService::batchSetDnd(unlessEmpty(friendIds), unlessEmpty(groupIds));
}

} // namespace ondrel
