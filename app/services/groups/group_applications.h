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

/// The status that a decision leaves on its record.
int statusAfter(GroupDecision decision);
/// Sets the status of the first record with `id`; false when there is none.
bool markStatus(QList<QJsonObject>& records, const QString& id, int status);

/// The join requests and invitations of the signed-in user. The decisions run to their end when their page has closed,
/// the rewrite of the kept received requests included.
class GroupApplications : public AccountBound {
public:
    static GroupApplications& instance();

    /// The received requests as they were last kept; empty when nothing usable is kept. Until the first page comes
    /// they are what a decision rewrites.
    Task<QList<QJsonObject>> keptRequests();

    /// `tab` is "recv" or "send". Throws when the server could not tell, so that the page is asked again. The first
    /// page of the received ones is kept unless it is empty, and every received page counts for the next rewrite.
    Task<RecordPage> requestPage(int pageNo, QString tab);
    /// The invitations that wait for the user's review as a leader. An empty page after a failure.
    Task<RecordPage> reviewPage(int pageNo);
    /// Every invitation that concerns the user; empty after a failure.
    Task<QList<QJsonObject>> invitations();

    /// Sends it; accepting an invitation that needs no review also brings the group's chat in, and a decision on a
    /// received request rewrites the kept ones with its status.
    Task<> decide(GroupDecision decision, QJsonObject record);

private:
    void resetForAccount() override;
    /// An empty list is not kept. It never fails.
    Task<> keepReceived();

    /// The received requests loaded so far, in their order, and the number of their pages.
    QList<QJsonObject> m_received;
    int m_receivedPages = 0;
};

} // namespace ondrel
