#pragma once

#include "core/common/json.h"
#include "core/common/task.h"

/// The complaint endpoints. A failure is toasted and thrown as `ApiException`; a reply of the wrong shape fails too.
namespace ondrel::ComplaintApiService {

/// What the form files. The ids and codes go as texts.
struct Complaint {
    QString targetId;
    /// "1" a user, "2" a group.
    QString targetType = "1";
    QString targetName;
    /// The reason code.
    QString type;
    QString content;
    /// Picture addresses, in order.
    QStringList images;
};

/// The page of records after the one with the id `maxPageId` (-1 for the first page) in the status 1 or 2.
Task<QList<Json>> getComplaintsPage(qint64 maxPageId, int status);
Task<> initiateComplaint(Complaint complaint);
/// Absent when the server has no record to give.
Task<Json> getComplaintInfo(qint64 id);

/// The body that `initiateComplaint` sends.
QJsonObject bodyOf(const Complaint& complaint);

} // namespace ondrel::ComplaintApiService
