/*
 * Joins the store's watches to the providers that screens listen to. Most accessors keep one
 * provider for the whole process, built on first use. The friends list also depends on a limit: a
 * change to it invalidates the list, whose watch is then given the new number. The provider for
 * flagged friends is made anew for each caller.
 */
#include "services/contacts/contacts_provider.h"

#include "core/common/process_wide.h"
#include "core/database/friend_store.h"
#include "core/database/group_store.h"

namespace ondrel {

namespace {

// The lambda reads the limit when it runs, not when the provider is built. A watch already started
// keeps its old number, which is why the constructor listens to the limit and invalidates. Asking
// for the limit there also creates it if need be, so it does not matter which accessor is called
// first.
struct Friends : StoreProvider<QList<FriendEntity>> {
    Friends()
        : StoreProvider([](const QObject* context, const QString& owner, auto watcher, auto onError) {
              store::watchAllFriends(context, owner, friendLimitProvider().get(), watcher, onError);
          })
    {
        friendLimitProvider().listen(this, [this] { invalidate(); });
    }
};

} // namespace

State<int>& friendLimitProvider()
{
    static ProcessWide<State<int>> provider;
    // The friends list starts with a window of 50.
    return provider.get(50);
}

StoreProvider<QList<FriendEntity>>& friendsStreamProvider()
{
    static ProcessWide<Friends> provider;
    return provider.get();
}

StoreProvider<QList<FriendGroupEntity>>& friendGroupsStreamProvider()
{
    static ProcessWide<StoreProvider<QList<FriendGroupEntity>>> provider;
    // This watch takes the same four arguments that the provider passes, so it is handed over
    // without a lambda.
    return provider.get(store::watchAllFriendGroups);
}

StoreProvider<QList<GroupSummaryEntity>>& groupSummariesStreamProvider()
{
    static ProcessWide<StoreProvider<QList<GroupSummaryEntity>>> provider;
    return provider.get(store::watchAllGroupSummaries);
}

StoreProvider<int>& defaultFriendsCountStreamProvider()
{
    static ProcessWide<StoreProvider<int>> provider;
    // The count watches take no error handler, so a lambda is needed to drop the fourth argument.
    // The same goes for the count of all friends below.
    return provider.get([](const QObject* context, const QString& owner, auto watcher, auto) {
        store::watchDefaultFriendsCount(context, owner, watcher);
    });
}

StoreProvider<int>& friendsCountStreamProvider()
{
    static ProcessWide<StoreProvider<int>> provider;
    return provider.get([](const QObject* context, const QString& owner, auto watcher, auto) {
        store::watchFriendsCount(context, owner, watcher);
    });
}

StoreProvider<QList<BlacklistEntity>>& blacklistsStreamProvider()
{
    static ProcessWide<StoreProvider<QList<BlacklistEntity>>> provider;
    return provider.get(store::watchAllBlacklists);
}

StoreProvider<QList<FriendEntity>>* momentsFlaggedFriendsProvider(QObject* owner, store::MomentsFlag flag)
{
    // Not a shared static, because the flag and the owner differ by caller: two calls give two
    // providers, even for the same flag. The lambda outlives this call, so it holds the flag by
    // value.
    auto* provider = new StoreProvider<QList<FriendEntity>>(
        [flag](const QObject* context, const QString& account, auto watcher, auto onError) {
            store::watchMomentsFlaggedFriends(context, account, flag, watcher, onError);
        },
        owner);
    provider->invalidate();
    return provider;
}

} // namespace ondrel
