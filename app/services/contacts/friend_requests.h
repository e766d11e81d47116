#pragma once

#include "core/common/json.h"
#include "core/common/state.h"
#include "core/common/task.h"
#include "services/account/account_bound.h"

namespace ondrel {

/// The objects of a list of friend requests, in its order; whatever else it holds is dropped.
QList<QJsonObject> friendRequestsIn(const QJsonArray& list);

/// The friend requests that the user has received and sent. Each call runs to its end when its page has closed; a
/// failure of the server is thrown.
class FriendRequestService : public AccountBound {
public:
    static FriendRequestService& instance();

    /// The last list that was not empty, as the account kept it; none when nothing usable is kept.
    Task<QList<QJsonObject>> cached();
    /// The server's list. Each answer clears the friend-request count, and a list that is not empty is kept.
    Task<QList<QJsonObject>> load();

    /// Sends a request; `sent` tells the open lists, which have no other word of it.
    Task<> apply(QString friendId, QString remark, int source);
    Stream<> sent;

    /// An answer lowers the count.
    Task<> approve(QString requestId);
    Task<> reject(QString requestId);
    Task<> recall(QString requestId);
};

} // namespace ondrel
