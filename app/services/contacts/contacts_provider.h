#pragma once

#include "core/database/friend_store.h"
#include "services/account/store_provider.h"

// The only way in which screens read contacts.

namespace ondrel {

/// How many friends `friendsStreamProvider` gives. The contacts tab raises it.
State<int>& friendLimitProvider();

StoreProvider<QList<FriendEntity>>& friendsStreamProvider();
StoreProvider<QList<FriendGroupEntity>>& friendGroupsStreamProvider();
StoreProvider<QList<GroupSummaryEntity>>& groupSummariesStreamProvider();
/// The friends in no friend group.
StoreProvider<int>& defaultFriendsCountStreamProvider();
/// All the friends, beyond the window of `friendsStreamProvider`.
StoreProvider<int>& friendsCountStreamProvider();
StoreProvider<QList<BlacklistEntity>>& blacklistsStreamProvider();
/// Every friend with the moments flag set, beyond the window of `friendsStreamProvider`. It ends with `owner`.
StoreProvider<QList<FriendEntity>>* momentsFlaggedFriendsProvider(QObject* owner, store::MomentsFlag flag);

} // namespace ondrel
