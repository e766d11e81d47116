#pragma once

#include "core/people/profile.h"

namespace ondrel {

/// What became of a friend request. The server may send other numbers, which are kept as they come.
namespace RequestStatus {
inline constexpr int pending = 1;
inline constexpr int approved = 2;
inline constexpr int rejected = 3;
} // namespace RequestStatus

/// A numeric `status` counts as it is; else `handlerType` tells: 1 approved, 2 or 3 rejected, anything else pending.
int requestStatusOf(const Json& request);

/// One request as a row of its tab.
struct RequestRow {
    /// The request's id, which also tells the rows apart.
    QString id;
    /// The other user: the applicant of a received request, the addressee of a sent one.
    Profile party;
    QString greeting;
    int status = RequestStatus::pending;
    bool received = true;
};

/// The requests that `owner` received, or those he sent, in the list's order. One that is his on both sides is in
/// both.
QList<RequestRow> requestRows(const QList<QJsonObject>& requests, const QString& owner, bool received);

/// The greeting, or the line that stands for a missing one.
QString greetingLine(const RequestRow& row);

/// Gives the first request with this id the status of an answer.
void markAnswered(QList<QJsonObject>& requests, const QString& id, int status);

} // namespace ondrel
