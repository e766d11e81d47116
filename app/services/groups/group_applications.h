#pragma once

#include "core/common/json.h"
#include "core/common/task.h"
#include "services/account/account_bound.h"

namespace ondrel {

/// The objects of a list, in its order; whatever else it holds is dropped.
QList<QJsonObject> objectsIn(const Json& list);

/// One page of a paged list of requests or invitations.
struct RecordPage {
    QList<QJsonObject> records;
    int total = 0;
};

/// What the user decides on a join request or an invitation, by the row that offers it.
enum class GroupDecision {
    approveRequest,
    rejectRequest,
    recallRequest,
    acceptInvitation,
    declineInvitation,
    approveInvitation,
    rejectInvitation,
    recallInvitation,
};

/// The join requests and invitations of the signed-in user. The decisions run to their end when their page has closed.
class GroupApplications : public AccountBound {
public:
    static GroupApplications& instance();

    /// The received requests as they were last kept; empty when nothing usable is kept.
    Task<QList<QJsonObject>> keptRequests();
    /// Keeps the received requests with the statuses set here; an empty list is not kept. It never fails.
    Task<> keepRequests(QList<QJsonObject> received);

    /// `tab` is "recv" or "send". Throws when the server could not tell, so that the page is asked again.
    Task<RecordPage> requestPage(int pageNo, QString tab);
    /// The invitations that wait for the user's review as a leader. An empty page after a failure.
    Task<RecordPage> reviewPage(int pageNo);
    /// Every invitation that concerns the user; empty after a failure.
    Task<QList<QJsonObject>> invitations();

    /// Sends it; accepting an invitation that needs no review also brings the group's chat in.
    Task<> decide(GroupDecision decision, QJsonObject record);
};

} // namespace ondrel
