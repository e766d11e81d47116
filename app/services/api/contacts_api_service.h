#pragma once

#include "core/common/json.h"
#include "core/common/task.h"

/// The friend and blacklist endpoints. Nothing here touches the local store. A failure is toasted and thrown as
/// `ApiException`.
namespace ondrel::ContactsApiService {

Task<Json> fetchFriendBootstrap();
Task<Json> fetchFriendChanges(qint64 sinceTime);
Task<Json> findFriend(const QString& friendId);
/// The first page, with "records" and "total".
Task<Json> fetchFriendStatusPage(const QString& category, int pageSize);
Task<Json> deleteFriend(const QString& friendId, bool isSaveSession);
Task<Json> batchDeleteFriends(const QStringList& friendIds);

/// Without a group id the friends return to the default group.
Task<Json> moveFriendsToGroup(const QStringList& friendIds, std::optional<qint64> groupId);
Task<Json> createFriendGroup(const QString& groupName);
Task<Json> deleteFriendGroup(qint64 groupId);

Task<Json> updateFriendRemark(const QString& friendId, const QString& remark);
Task<Json> setSpecialCare(const QString& friendId, bool specialCare);
Task<Json> setNoLookHim(const QString& friendId, bool noLookHim);
Task<Json> setNoAllowHimLook(const QString& friendId, bool noAllowHimLook);
/// Only ever switches do-not-disturb on. The ids go as integers where they parse; an empty list leaves its key out.
Task<Json> batchSetDnd(const QStringList& friendIds, const QStringList& groupIds);

Task<Json> addBlacklist(const QString& userId);
Task<Json> removeBlacklist(const QString& userId);
/// A list of users.
Task<Json> fetchBlackedMeList();

// Friend requests and the user search.
/// The requests that the user has received and sent; an answer that is no list gives none.
Task<QJsonArray> fetchFriendRequests();
Task<Json> approveFriendRequest(const QString& requestId);
Task<Json> rejectFriendRequest(const QString& requestId);
Task<Json> recallFriendRequest(const QString& requestId);
/// Users and groups whose id or premium number (and for users phone or e-mail) is `keyword`. The searcher's own record
/// may be among them.
Task<QJsonArray> searchUsers(const QString& keyword, const QString& userId);

} // namespace ondrel::ContactsApiService
